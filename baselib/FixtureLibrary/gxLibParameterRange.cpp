#include "gxLibParameterRange.h"

#include "ConfigFile/krConfigFile.h"

wxIMPLEMENT_DYNAMIC_CLASS(gxLibParameterRange, gxObject);

namespace
{
// The value a control sets to select from..to: the middle, rounded down.
int Middle(int from, int to)
{
    return static_cast<int>(from + (static_cast<long long>(to) - from) / 2);
}
} // namespace

gxLibParameterRange::gxLibParameterRange(krConfigFile* file, gxLibParameter* owner) : owner(owner)
{
    // "value, name" when item 1 is text, else "from, to, name"; a second number and nothing
    // more leaves the range unbounded, named by the first.
    int nameItem = 0;
    if (file->GetItemCount() > 1)
    {
        from = to = file->GetValue(0);
        if (file->GetType(1) == 3)
        {
            nameItem = 1;
        }
        else if (file->GetItemCount() == 2)
        {
            from = to = -1;
        }
        else
        {
            to = file->GetValue(1);
            nameItem = 2;
        }
    }
    name = file->GetString(nameItem);
    for (int i = nameItem + 1; i < file->GetItemCount(); ++i)
    {
        const wxString word = file->GetString(i);
        if (word == L"centre")
            centre = true;
        else if (word == L"noauto")
            noauto = true;
    }
    if (from < to)
        value = Middle(from, to);
    else if (from == to)
        value = from;
}

void gxLibParameterRange::InitRange(gxLibParameter* owner, const wxString& name, int from)
{
    this->owner = owner;
    this->name = name;
    this->from = from;
}

void gxLibParameterRange::FinishRange(int to)
{
    if (this->to != -1)
        return;
    this->to = to;
    if (from < to)
        value = Middle(from, to);
    else if (from == to)
        value = to;
}

void gxLibParameterRange::CopyFrom(const gxLibParameterRange& other)
{
    name = other.name;
    from = other.from;
    to = other.to;
    value = other.value;
    centre = other.centre;
    noauto = other.noauto;
    owner = other.owner;
}
