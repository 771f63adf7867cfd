#pragma once
// What the movement and ranking reports read beyond the stock generator's
// history: a return on a day without sales, an item received but never
// sold and warehouse transfers both ways (the items are the stock
// generator's own); and the PINs the secondary database holds for the
// virtual-card items.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateMovement(const GenContext& ctx, const StatementSink& sink);
// The secondary database's PINs of the retailer's virtual-card items.
void generatePins(const GenContext& ctx, const StatementSink& sink);

// The virtual-card items of the retailer (codes of scale step 0).
inline constexpr const char* kVirtualCards[] = {"VPN0001", "VPN0002", "VPN0003"};
// The retailer's items of branch 01 that only these cases move: one received
// into the second warehouse and never sold, one only ever returned.
inline constexpr const char* kNeverSoldItem = "BLD1095";
inline constexpr const char* kReturnedItem = "HWR3095";

}  // namespace brt::demo
