#pragma once

#include "krFixturePatch.h"

#include <wx/arrstr.h>

#include <vector>

class wxWindow;

// One text per pair of fixtures whose universe patches share a channel, where at least one of
// the two is among the placed fixtures: "Fixture %d is double patched with Fixture %d", the
// placed fixture first, in the order of placed and then of fixtures. A fixture's own parts are
// not compared with each other, and a pair is named once.
wxArrayString krPatchOverlapTexts(const std::vector<const krFixturePatch*>& placed,
                                  const std::vector<const krFixturePatch*>& fixtures);

// Warns, in one box over the parent, of every overlap of the placed fixtures with the show's
// fixtures. The patches stay as they are: a double patch may be meant.
void krWarnOfPatchOverlaps(wxWindow* parent, const std::vector<const krFixturePatch*>& placed);
