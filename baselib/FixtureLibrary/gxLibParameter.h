#pragma once

#include "gxLibParameterRange.h"

#include <wx/arrstr.h>

#include <memory>
#include <vector>

class gxLibFixture;

// One DMX channel of a library definition.
class gxLibParameter : public gxObject
{
    wxDECLARE_DYNAMIC_CLASS(gxLibParameter);

public:
    gxLibParameter() = default;
    // Built from the current "parameter" line: the name, an optional option word and, when the
    // owner is a matrix, the parameter's cell.
    gxLibParameter(krConfigFile* file, gxLibFixture* owner);
    ~gxLibParameter() override;

    gxLibParameter(const gxLibParameter&) = delete;
    gxLibParameter& operator=(const gxLibParameter&) = delete;

    // "fine", "break", "skip", "htp" or "snap" sets that flag; any other word does nothing.
    void SetOption(const wxString& word);
    // Appends a range built from the current "range" line.
    void AddRange(krConfigFile* file);
    // Takes over a range built elsewhere; it becomes the range's owner.
    void AddRange(std::unique_ptr<gxLibParameterRange> range);

    int GetRangeCount() const { return static_cast<int>(m_ranges.size()); }
    gxLibParameterRange* GetRange(int n) const;
    wxArrayString GetRangeArrayString() const;
    // The value of range n; -1 when there is none.
    int GetValueForRangeIndex(int n) const;
    // The first range holding v, else the one whose nearer bound lies closest (the earlier on
    // a tie); -1 without ranges.
    int GetRangeIndexForValue(int v) const;
    wxString GetRangeStringForValue(int v) const;

    // Copies every field but the owner, and deep copies of the ranges.
    void CopyFrom(const gxLibParameter& other);

    wxString name;
    int index = 0;
    int offset = 0;
    int part = 0;
    int highlight = -1;
    int defaultValue = 0;
    bool fine = false;
    bool breakPart = false;
    bool skip = false;
    bool htp = false;
    bool snap = false;
    // Set by the control panel's test page: a fixture test repeats this parameter.
    bool repeat = false;
    int limit = 255;
    int column = 0;
    int row = 0;
    float x = 0;
    float y = 0;
    int cellNumber = 0;
    bool matrixCell = false;
    // Set by the control panel while it builds its pages.
    bool panelMark = false;
    // Whether the control panel shows one control per cell of this matrix parameter's group;
    // kept for every fixture of the type.
    bool showAll = false;
    gxLibFixture* owner = nullptr;

private:
    void PlaceInMatrix();

    std::vector<std::unique_ptr<gxLibParameterRange>> m_ranges;
};

// A list of library parameters that does not own them.
using gxParameterList = std::vector<gxLibParameter*>;
