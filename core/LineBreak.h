#pragma once
// The line break of the system's messages and dialogs: a carriage return,
// as the suite's dialogs and stored texts expect it.
#include <QString>

inline const QString kCR = QStringLiteral("\r");
