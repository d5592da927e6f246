/*
 * Saves linked program binaries to files and feeds them back to the driver. Load and Store find
 * the same file through FileFor, which hashes the driver's strings and both sources, so a change
 * in any of them leads to another name. A miss or a refusal just returns false, and the caller
 * compiles into the same program object. With an empty folder, Load, Store and PrepareToStore do
 * nothing.
 */
#include "platform/render/gl_program_cache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

// A file: this magic, the driver's binary format (4 bytes, the machine's order), its binary.
constexpr std::string_view kMagic = "stuntcar program 1\n";
constexpr std::uintmax_t kLargestFile = 4u << 20;  // the driver's binaries are a few kilobytes

uint64_t Fnv1a(uint64_t hash, std::string_view text) {
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return (hash ^ 0xff) * 0x100000001b3ull;  // a separator, so "ab"+"c" and "a"+"bc" differ
}

// glGetString returns null on an error, which a string_view must not be built from; such a name
// hashes as empty text.
std::string_view GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}

}  // namespace

GlProgramCache::GlProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Needs a current context for the driver's strings. The name is the hash as 16 hex digits plus
// ".program", 24 characters, which fits the buffer with its terminator.
std::filesystem::path GlProgramCache::FileFor(const std::string& vertex,
                                              const std::string& fragment) const {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) hash = Fnv1a(hash, GlText(name));
    hash = Fnv1a(Fnv1a(hash, vertex), fragment);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.program", static_cast<unsigned long long>(hash));
    return folder_ / name;
}

void GlProgramCache::PrepareToStore(unsigned program) const {
    if (!folder_.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

bool GlProgramCache::Load(unsigned program, const std::string& vertex,
                          const std::string& fragment) const {
    if (folder_.empty()) return false;
    const std::filesystem::path path = FileFor(vertex, fragment);
    // Checked apart from reading, so a program not stored yet gives no warning.
    if (!FileExists(path)) return false;
    const std::optional<std::string> file = ReadAllText(path, kLargestFile);
    GLenum format = 0;
    // The magic is 19 bytes and the format 4, so a file of 23 bytes or fewer holds no binary.
    if (!file || file->size() <= kMagic.size() + sizeof format ||
        std::string_view(*file).substr(0, kMagic.size()) != kMagic) {
        Log::Warning("Render: program file {0} is not one of ours; compiling instead",
                     path.string());
        return false;
    }
    // Copied rather than cast, as the format sits at byte 19, unaligned for a GLenum.
    std::memcpy(&format, file->data() + kMagic.size(), sizeof format);
    const size_t offset = kMagic.size() + sizeof format;
    glProgramBinary(program, format, file->data() + offset, GLsizei(file->size() - offset));
    // The link status is the driver's verdict: it may reject a binary whose header passed the
    // checks above.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        Log::Info("Render: the driver refuses program file {0}; compiling instead", path.string());
    return linked == GL_TRUE;
}

void GlProgramCache::Store(unsigned program, const std::string& vertex,
                           const std::string& fragment) const {
    if (folder_.empty()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;  // the driver keeps no binaries
    std::string file(kMagic);
    GLenum format = 0;
    const size_t offset = kMagic.size() + sizeof format;
    file.resize(offset + size_t(length));
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, file.data() + offset);
    if (written <= 0) return;
    // The driver may write less than the length it announced, so the unused tail is cut off.
    file.resize(offset + size_t(written));
    // The format is known only once glGetProgramBinary has returned, so its gap is filled last.
    std::memcpy(file.data() + kMagic.size(), &format, sizeof format);
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Log::Warning("Render: cannot make the program folder {0}: {1}", folder_.string(),
                     error.message());
        return;
    }
    WriteAllTextAtomic(FileFor(vertex, fragment), file);
}

}  // namespace sc
