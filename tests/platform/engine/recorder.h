#pragma once
// A component that writes every hook it receives into a shared journal, so a test can assert
// the order of the engine's calls.

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace sc::test {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    void clear() { lines.clear(); }
};

class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal) journal->Add(label.empty() ? name() : label, what);
    }
};

/// Adds a recorder inside a construction scope so that its journal is set before Awake.
inline Recorder& AddRecorder(Engine& engine, GameObject& object, Journal& journal,
                             std::string label = {}) {
    Engine::ConstructionScope scope(engine);
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    recorder.label = std::move(label);
    return recorder;
}

}  // namespace sc::test
