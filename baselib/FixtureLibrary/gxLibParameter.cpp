/*
 * Describes one channel of a fixture definition with the named value ranges it owns, and
 * translates between range positions, names and channel values. The constructor reads the name and
 * at most one option word, then lets an owner with a matrix place the parameter; ranges are added
 * afterwards and keep their order. Lookups by value go through GetRangeIndexForValue, whose -1
 * turns into a null range in GetRange and then into an empty name.
 */
#include "gxLibParameter.h"

#include "gxLibFixture.h"

#include "ConfigFile/krConfigFile.h"

#include <algorithm>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(gxLibParameter, gxObject);

gxLibParameter::gxLibParameter(krConfigFile* file, gxLibFixture* owner)
    : name(file->GetString(0)), owner(owner)
{
    if (file->GetItemCount() > 1)
        SetOption(file->GetString(1));
    // Runs last because the owner is handed this object and may read the name and flags.
    PlaceInMatrix();
}

gxLibParameter::~gxLibParameter() = default;

void gxLibParameter::PlaceInMatrix()
{
    if (owner != nullptr && owner->HasMatrix())
        owner->PlaceInMatrix(this);
}

void gxLibParameter::SetOption(const wxString& word)
{
    // Flags are set and never cleared here, so calls with different words add up.
    if (word == L"fine")
        fine = true;
    else if (word == L"break")
        breakPart = true;
    else if (word == L"skip")
        skip = true;
    else if (word == L"htp")
        htp = true;
    else if (word == L"snap")
        snap = true;
}

void gxLibParameter::AddRange(krConfigFile* file)
{
    m_ranges.push_back(std::make_unique<gxLibParameterRange>(file, this));
}

void gxLibParameter::AddRange(std::unique_ptr<gxLibParameterRange> range)
{
    range->owner = this;
    m_ranges.push_back(std::move(range));
}

gxLibParameterRange* gxLibParameter::GetRange(int n) const
{
    if (n < 0 || n >= GetRangeCount())
        return nullptr;
    return m_ranges[n].get();
}

wxArrayString gxLibParameter::GetRangeArrayString() const
{
    wxArrayString names;
    for (const auto& range : m_ranges)
        names.Add(range->name);
    return names;
}

int gxLibParameter::GetValueForRangeIndex(int n) const
{
    const gxLibParameterRange* range = GetRange(n);
    // A range that has no value of its own gives -1 as well.
    return range != nullptr ? range->value : -1;
}

int gxLibParameter::GetRangeIndexForValue(int v) const
{
    // Containment is tried first, and order decides between overlapping ranges: with 0..10 and
    // 10..20, the value 10 gives index 0.
    for (int i = 0; i < GetRangeCount(); ++i)
    {
        if (m_ranges[i]->from <= v && v <= m_ranges[i]->to)
            return i;
    }
    // A distance this far never wins: a range has to lie within the value space of a channel.
    long long nearest = 65535;
    int found = -1;
    for (int i = 0; i < GetRangeCount(); ++i)
    {
        // Widened so that the subtraction cannot overflow. With ranges 0..10 and 20..30, the value
        // 14 lies 4 from the first and 6 from the second, so index 0 wins; 15 lies 5 from both,
        // and the strict comparison below keeps index 0.
        const long long distance =
            std::min(std::llabs(static_cast<long long>(m_ranges[i]->from) - v),
                     std::llabs(static_cast<long long>(m_ranges[i]->to) - v));
        if (distance < nearest)
        {
            nearest = distance;
            found = i;
        }
    }
    return found;
}

wxString gxLibParameter::GetRangeStringForValue(int v) const
{
    const gxLibParameterRange* range = GetRange(GetRangeIndexForValue(v));
    return range != nullptr ? range->name : wxString();
}

void gxLibParameter::CopyFrom(const gxLibParameter& other)
{
    if (&other == this)
        return;
    m_ranges.clear();
    name = other.name;
    index = other.index;
    offset = other.offset;
    part = other.part;
    highlight = other.highlight;
    defaultValue = other.defaultValue;
    fine = other.fine;
    breakPart = other.breakPart;
    skip = other.skip;
    htp = other.htp;
    snap = other.snap;
    repeat = other.repeat;
    limit = other.limit;
    column = other.column;
    row = other.row;
    x = other.x;
    y = other.y;
    cellNumber = other.cellNumber;
    matrixCell = other.matrixCell;
    panelMark = other.panelMark;
    showAll = other.showAll;
    for (const auto& range : other.m_ranges)
    {
        auto copy = std::make_unique<gxLibParameterRange>();
        copy->CopyFrom(*range);
        // AddRange replaces the owner copied from the source range, so the copy points to this
        // parameter.
        AddRange(std::move(copy));
    }
}
