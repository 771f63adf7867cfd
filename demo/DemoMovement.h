#pragma once
// What the movement and ranking reports read beyond the stock generator's
// rows: the till sales the stock movements book, with their daily
// statistics; a return, an item received but never sold, warehouse
// transfers both ways, dispatch notes against sales; virtual-card items and
// the PINs the secondary database holds for them; rebates on receipts and
// the global stock master's columns.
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
