#include "core/StatusMessages.h"

#include "core/PlatformServices.h"

#include <QCoreApplication>
#include <array>

namespace {

std::array<StatusMessageSlot, kStatusMessagePositions + 1> gSlots;  // [1]..[6]
BrtCursor gCursor = BrtCursor::Reset;

struct KindRow {
    const char* kind;
    unsigned background;
    unsigned textColour;
    int icon;
};

constexpr KindRow kKinds[] = {
    {"Msg", 0xD5FFD5, 0x000000, 29},
    {"Info", 0xFFF39F, 0x000000, 28},
    {"Error", 0xFF0000, 0xFFFFFF, 72},
    {"Warn", 0xFFFF00, 0x000000, 50},
    {"Alert", 0xFFA6A6, 0x000000, 101},
};

}  // namespace

StatusKindLook sg_StatusKindLook(const QString& kind) {
    for (const auto& row : kKinds) {
        if (kind == QLatin1String(row.kind)) return {true, row.background, row.textColour, row.icon};
    }
    return {};
}

StatusMessageSlot sg_StatusMessage(int position) {
    if (position < 1 || position > kStatusMessagePositions) return {};
    return gSlots[size_t(position)];
}

void sg_StoreStatusMessage(int position, const QString& kind, const QString& text) {
    if (position < 1 || position > kStatusMessagePositions) return;
    gSlots[size_t(position)] = {text, kind};
}

void sg_ResetStatusMessages() {
    for (auto& slot : gSlots) slot = {};
}

void sg_SetCursor(const QString& kind) {
    const QString k = kind.toUpper();
    bool known = true;
    BrtCursor c = BrtCursor::Reset;
    if (k == QLatin1String("RESET")) c = BrtCursor::Reset;
    else if (k == QLatin1String("BUSY")) c = BrtCursor::Busy;
    else if (k == QLatin1String("HAND")) c = BrtCursor::Hand;
    else if (k == QLatin1String("SQL")) c = BrtCursor::Sql;
    else known = false;
    if (known) {
        gCursor = c;
        if (const auto show = sg_Platform().setCursor) show(c);
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

BrtCursor sg_CurrentCursor() { return gCursor; }
