#pragma once

#include "engine/core/ObjectTemplate.h"

namespace Scene {

// The object template of the chest opening popup: a full-screen sheet with
// the chest, the coin and card prize looks, the tap area "NextPrizeArea",
// the "Tap to continue" hint and the summary page with its grid and the
// button "Close_Button". Its main animation paces the reveal.
engine::ObjectTemplate ChestOpenPopupTemplate();

// One summary cell: "BG" (image) holding "Icon" (image) and "Amount_Txt" (text).
engine::ObjectTemplate SummaryCellTemplate();

}  // namespace Scene
