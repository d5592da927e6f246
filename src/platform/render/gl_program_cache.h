#pragma once
// Linked shader programs kept on disk as the driver's own binaries, so that a later start links
// them without compiling: no compiler time, and none of the driver's compiler state held for the
// rest of the run. One file per program, named by a hash of the driver and both sources; a file
// the driver refuses (another driver, a damaged file) is compiled again and replaced.

#include <filesystem>
#include <string>

namespace sc {

class GlProgramCache {
public:
    /// Keeps the programs in folder, made when the first is stored; an empty path keeps none.
    explicit GlProgramCache(std::filesystem::path folder = {});

    /// Links program (created, nothing attached) from the stored binary of these sources; false
    /// when there is none or the driver refuses it.
    bool Load(unsigned program, const std::string& vertex, const std::string& fragment) const;
    /// Stores the binary of program, linked from these sources. Failures are logged.
    void Store(unsigned program, const std::string& vertex, const std::string& fragment) const;

    /// Before a program is linked, so that its binary can be read back afterwards.
    void PrepareToStore(unsigned program) const;

private:
    std::filesystem::path FileFor(const std::string& vertex, const std::string& fragment) const;

    std::filesystem::path folder_;
};

}  // namespace sc
