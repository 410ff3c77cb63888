/*
 * Keeps the ordered steps of a macro, which owns them and hands out plain pointers that CopyFrom
 * on that macro invalidates. Either way of adding gives a step the count before the append as its
 * index, so the first gets 0.
 */
#include "gxLibMacro.h"

#include "ConfigFile/krConfigFile.h"

wxIMPLEMENT_DYNAMIC_CLASS(gxLibMacro, gxObject);

gxLibMacro::gxLibMacro(krConfigFile* file) : name(file->GetString(0))
{
}

gxLibMacro::~gxLibMacro() = default;

void gxLibMacro::AddStep(krConfigFile* file)
{
    m_steps.push_back(std::make_unique<gxLibMacroStep>(file, this));
}

void gxLibMacro::AddStep(std::unique_ptr<gxLibMacroStep> step)
{
    step->stepIndex = GetStepCount();
    step->macro = this;
    m_steps.push_back(std::move(step));
}

gxLibMacroStep* gxLibMacro::GetMacroStep(int n) const
{
    if (n < 0 || n >= GetStepCount())
        return nullptr;
    return m_steps[n].get();
}

void gxLibMacro::CopyFrom(const gxLibMacro& other)
{
    // Without this check, clearing the steps would also empty the source of the copy.
    if (&other == this)
        return;
    m_steps.clear();
    name = other.name;
    for (const auto& step : other.m_steps)
    {
        auto copy = std::make_unique<gxLibMacroStep>();
        copy->CopyFrom(*step);
        copy->macro = this;
        m_steps.push_back(std::move(copy));
    }
}
