#pragma once
// Layout "SLIP1": the full till slip of the point of sale. A tax invoice or
// tax credit note with logo, letterhead, customer and document details,
// delivery notes, combo deals, every line with its code, serial numbers,
// quantity, price, discounts, barcode and kit breakdown; then totals with
// rounding and charity, tenders and change, counts, savings, loyalty,
// rewards, the form's message, the document barcode, the cut and the cash
// drawer.
#include "printing/SlipFrame.h"

#include <vector>

inline constexpr const char* kUnitSlip1 = "SysPrtSlip01";

// The combo deals of a document: one row per deal (Text1 of its member
// lines), one member row per deal and item, in order of first appearance.
struct Slip1Combo {
    QString comboNo, description;
    double sellExcl = 0, sellIncl = 0, quantity = 0, totalExcl = 0, totalIncl = 0;
};
struct Slip1ComboMember {
    QString comboNo, code, description;
    double quantity = 0;
};
struct Slip1Combos {
    std::vector<Slip1Combo> combos;
    std::vector<Slip1ComboMember> members;
};

// Lines whose PromotionType is "G" are combo members. A deal's quantity is
// the largest SplitUnits of its lines, its totals the split prices times
// that; a member's quantity the sum of its lines' quantities.
Slip1Combos sps1_CollectCombos(BrtQuery& lines);

// One copy of the slip; see SlipRequest.
SlipResult sps1_PrintSlip(const SlipRequest& request);
