#pragma once

#include "gxLibMacroStep.h"

#include <memory>
#include <vector>

// A named sequence of steps: a macro of a library definition or a test macro of the library.
class gxLibMacro : public gxObject
{
    wxDECLARE_DYNAMIC_CLASS(gxLibMacro);

public:
    gxLibMacro() = default;
    // Named by item 0 of the current "macro" line.
    explicit gxLibMacro(krConfigFile* file);
    ~gxLibMacro() override;

    gxLibMacro(const gxLibMacro&) = delete;
    gxLibMacro& operator=(const gxLibMacro&) = delete;

    // Appends a step built from the current "step" line.
    void AddStep(krConfigFile* file);
    // Appends a step built elsewhere; it becomes the macro's next step.
    void AddStep(std::unique_ptr<gxLibMacroStep> step);
    // Step n, or null when there is none.
    gxLibMacroStep* GetMacroStep(int n) const;
    int GetStepCount() const { return static_cast<int>(m_steps.size()); }
    // Replaces the name and steps by deep copies of the other's.
    void CopyFrom(const gxLibMacro& other);

    wxString name;

private:
    std::vector<std::unique_ptr<gxLibMacroStep>> m_steps;
};
