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

// The combo deals: per deal its description, its line, a dotted rule, its
// items and a rule.
void sps1_PrintCombos(SlipWriter& w, const Slip1Combos& combos);
// The kit item breakdown of a kit line: its components (STKKitMaster of the
// stock branch) with their quantities for the line, and their prices when
// any component prints its price. A failed read is shown with `routine`.
void ss_Slip1_PrintKits(SlipWriter& w, const QString& stockCode, double lineQty, const QString& unit, const QString& routine);

// One copy of the slip; see SlipRequest.
SlipResult sps1_PrintSlip(const SlipRequest& request);
