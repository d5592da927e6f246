#pragma once
// A linked OpenGL shader program and its uniforms by name. Needs a current context.

#include <string>
#include <unordered_map>

#include "platform/engine/math.h"

namespace sc {

class GlProgramCache;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Links the program from cache's binary of these sources, else compiles, links and stores
    /// it there; false with the compiler's words in `problem`.
    bool Build(const std::string& vertex, const std::string& fragment, const GlProgramCache& cache,
               std::string& problem);
    /// Frees the state the driver's compiler keeps after any compile since the last call (several
    /// megabytes; a later compile makes it again). For the end of a frame or of a start-up.
    static void ReleaseCompiler();
    void Use() const;
    unsigned id() const { return program_; }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, Vec2 value);
    void Set(const char* name, Vec3 value);
    void Set(const char* name, const Mat4& value);

private:
    int Location(const char* name);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace sc
