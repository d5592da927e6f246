/*
 * Links a shader program from its cached binary or, failing that, from source, then sets its
 * uniforms by name. Build tries the cache first and compiles only on a miss, storing the linked
 * result for the next start. A compile raises a process-wide flag, which ReleaseCompiler clears as
 * it frees the driver's compiler state. Use must come before Set, since glUniform calls write to
 * the program in use.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <malloc.h>

#include <atomic>

#include "platform/render/gl_program_cache.h"

namespace sc {
namespace {

// Whether the driver's compiler ran since ReleaseCompiler last freed its state.
std::atomic<bool> g_compiled{false};

GLuint Compile(GLenum kind, const std::string& source, std::string& problem) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    problem = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& vertex, const std::string& fragment,
                      const GlProgramCache& cache, std::string& problem) {
    program_ = glCreateProgram();
    if (cache.Load(program_, vertex, fragment)) return true;
    // Raised before compiling, so a failed compile is released too; a start served wholly from the
    // cache leaves it down.
    g_compiled = true;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, problem);
    // Skipped when the vertex shader failed, so `problem` keeps that shader's log.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, problem) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    // The retrievable hint takes effect at the next link, so this has to precede glLinkProgram.
    cache.PrepareToStore(program_);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A deleted shader lives on while attached; detaching first lets the deletes below free both.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) {
        cache.Store(program_, vertex, fragment);
        return true;
    }
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    problem = std::string("link: ") + log;
    return false;
}

void GlProgram::ReleaseCompiler() {
    if (!g_compiled.exchange(false)) return;
    glReleaseShaderCompiler();
    malloc_trim(0);  // its many small blocks go back to the system, not kept for reuse
}

void GlProgram::Use() const { glUseProgram(program_); }

// A name the program lacks is remembered as -1, which glUniform calls ignore, so callers may set
// uniforms that a program's defines left out.
int GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, Vec2 value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, Vec3 value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const Mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace sc
