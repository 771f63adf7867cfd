#pragma once
// The status-bar message slots and cursor kinds. Every status bar of every
// window shows the same six messages: a window that repaints its message
// panel n shows what any window last set for position n. QtCore only; the
// status-bar widget and the cursor live in core/ui.
#include <QString>
#include <functional>

constexpr int kStatusMessagePositions = 6;

// The look of a message kind. Colours are 0xRRGGBB. A kind outside the table
// keeps the canvas's own colours (known == false) and shows icon 49.
struct StatusKindLook {
    bool known = false;
    unsigned background = 0;
    unsigned textColour = 0;
    int icon = 49;
};

// Kinds are compared exactly, case included: "info" is not "Info".
StatusKindLook sg_StatusKindLook(const QString& kind);

struct StatusMessageSlot {
    QString text;
    QString kind;
};

// Position 1 to 6; any other position reads an empty slot.
StatusMessageSlot sg_StatusMessage(int position);
// Stores into position 1 to 6; any other position stores nothing.
void sg_StoreStatusMessage(int position, const QString& kind, const QString& text);
// Empties every slot (program end, and between tests); the program itself
// never empties them.
void sg_ResetStatusMessages();

// Application-wide cursor kinds.
enum class BrtCursor { Reset, Busy, Hand, Sql };

// "RESET", "BUSY", "HAND" or "SQL" in any case sets the cursor; any other kind
// leaves it. Pending window messages are processed whatever the kind.
void sg_SetCursor(const QString& kind);
// What actually changes the cursor is the platform's setCursor
// (core/PlatformServices.h); without it the last kind asked for is only
// remembered.
BrtCursor sg_CurrentCursor();
