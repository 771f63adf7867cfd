#pragma once
// The main window's report menu as data: seven groups, their sub-menus and
// items (caption, access number in module "REP", report code, open-forms
// title), and the dispatch table of report codes.
#include <QString>
#include <QStringList>
#include <vector>

struct ReportMenuGroup {
    const char* caption;  // padded with blanks as the menu bar shows it
    const char* name;
};

struct ReportMenuItem {
    int group;            // index into sg_ReportMenuGroups()
    const char* subMenu;  // "" top level; nested sub-menus joined by "/"
    const char* caption;  // nullptr: a separator
    int accessNo;         // 0: opens without a check; -1 separator
    const char* code;     // "" : runs the access check only
    const char* title;    // the open-forms title

    bool isSeparator() const { return caption == nullptr; }
    bool guarded() const { return accessNo > 0; }
    bool checkOnly() const { return caption && !*code; }
};

const std::vector<ReportMenuGroup>& sg_ReportMenuGroups();
// Every item and separator in menu order (the exit group holds "&Exit" only,
// which the main window adds itself).
const std::vector<ReportMenuItem>& sg_ReportMenuItems();
// The 224 report codes that map to a form class ("Tfrm" + code).
const QStringList& sg_ReportDispatchCodes();
bool sg_IsReportCode(const QString& code);

inline constexpr const char* kExitGroupCaption = "     &Exit     ";
inline constexpr const char* kExitItemCaption = "&Exit";
