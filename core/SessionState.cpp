/*
 * Defines the session's globals and copies them to and from a snapshot. The header's two name
 * lists are expanded here for the definitions, the capture and the restore, so a name added there
 * needs no edit here. The record lists and the return area stand outside those name lists and are
 * handled by hand: four record lists travel with a snapshot, the others are only emptied by a
 * reset.
 */
#include "core/SessionState.h"

#define BRT_DEFINE_TEXT(n) QString n;
#define BRT_DEFINE_INT(n) int n = 0;
BRT_SESSION_TEXTS(BRT_DEFINE_TEXT)
BRT_SESSION_INTEGERS(BRT_DEFINE_INT)
#undef BRT_DEFINE_TEXT
#undef BRT_DEFINE_INT

QString gRetText[16];
int gRetInteger[13];
double gRetValue[13];
bool gRetBoolean[7];

std::vector<std::unique_ptr<TOpenForm>> gOpenForms;
std::vector<std::unique_ptr<TReportCriterion>> gReportCriteria;
std::vector<std::unique_ptr<TReportCriterion>> gExtraCriteria;
std::vector<std::unique_ptr<TSelectionList>> gSelectionList;
std::vector<std::unique_ptr<TVatRate>> gVatRates;
std::vector<std::unique_ptr<TParameter>> gParameters;
std::vector<std::unique_ptr<TAccessRule>> gAccessRules;
std::vector<std::unique_ptr<TRepAccessRule>> gRepAccessRules;
QStringList gWindowList;
QByteArray gSharedStream;
QStringList gSQLMemo1, gSQLMemo2, gLayoutMemo;

namespace {
template <class T>
std::vector<T> copyList(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    // Each entry is dereferenced unchecked, so a shared list must not hold a null pointer.
    for (const auto& p : list) out.push_back(*p);
    return out;
}
template <class T>
void fillList(std::vector<std::unique_ptr<T>>& list, const std::vector<T>& from) {
    // The old records are destroyed and new ones made, so a plain pointer into the list does not
    // outlive a restore.
    list.clear();
    for (const auto& v : from) list.push_back(std::make_unique<T>(v));
}
}  // namespace

SessionSnapshot sg_CaptureSession() {
    SessionSnapshot s;
#define BRT_CAP(n) s.n = ::n;
    BRT_SESSION_TEXTS(BRT_CAP)
    BRT_SESSION_INTEGERS(BRT_CAP)
#undef BRT_CAP
    s.vatRates = copyList(gVatRates);
    s.parameters = copyList(gParameters);
    s.accessRules = copyList(gAccessRules);
    s.repAccessRules = copyList(gRepAccessRules);
    return s;
}

void sg_RestoreSession(const SessionSnapshot& s) {
#define BRT_RES(n) ::n = s.n;
    BRT_SESSION_TEXTS(BRT_RES)
    BRT_SESSION_INTEGERS(BRT_RES)
#undef BRT_RES
    fillList(gVatRates, s.vatRates);
    fillList(gParameters, s.parameters);
    fillList(gAccessRules, s.accessRules);
    fillList(gRepAccessRules, s.repAccessRules);
}

void sg_ResetSession() {
    // A default snapshot has empty texts, zeros and empty lists; restoring it clears what a
    // snapshot covers, and the lines below clear the rest.
    sg_RestoreSession(SessionSnapshot{});
    for (auto& t : gRetText) t.clear();
    for (auto& i : gRetInteger) i = 0;
    for (auto& v : gRetValue) v = 0;
    for (auto& b : gRetBoolean) b = false;
    gOpenForms.clear();
    gReportCriteria.clear();
    gExtraCriteria.clear();
    gSelectionList.clear();
    gWindowList.clear();
    gSharedStream.clear();
    gSQLMemo1.clear();
    gSQLMemo2.clear();
    gLayoutMemo.clear();
}
