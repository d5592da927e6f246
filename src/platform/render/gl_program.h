#pragma once
// A linked OpenGL shader program and its uniforms by name. Needs a current context.

#include <string>
#include <unordered_map>

#include "platform/engine/math.h"

namespace sc {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the compiler's words in `problem`.
    bool Build(const std::string& vertex, const std::string& fragment, std::string& problem);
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
