# Every third-party library comes from Debian packages installed by scripts/bootstrap.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
# The window, input devices, OpenGL loader, images and the UI's 2D drawing.
find_package(SDL2 REQUIRED)
# SDL2's headers alone: the game opens the library at run time, when it first needs a window
# (platform/input/sdl_library.h), so that headless runs do not load it and all it links.
add_library(stuntcar_sdl_headers INTERFACE)
target_include_directories(stuntcar_sdl_headers INTERFACE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(stuntcar_sdl_headers INTERFACE ${CMAKE_DL_LIBS})
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
