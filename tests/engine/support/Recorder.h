#pragma once
// A component that writes each callback it gets into a shared journal, for order tests.

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label;  // defaults to the object name
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void Note(const std::string& what) const { Journal().push_back((label.empty() ? name() : label) + ":" + what); }
};

// Only the entries of one callback kind, in order.
inline std::vector<std::string> Only(const std::string& callback) {
    std::vector<std::string> out;
    for (auto& e : Journal())
        if (e.size() > callback.size() && e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
            e[e.size() - callback.size() - 1] == ':')
            out.push_back(e);
    return out;
}

inline engine::GameObject* MakeRecorded(const std::string& label, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(label, parent);
    go->AddComponent<Recorder>()->label = label;
    return go;
}

}  // namespace enginetest
