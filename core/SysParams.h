#pragma once
// The suite's numbered parameters: vcSysParmControl definitions with their
// defaults, overridden by SYSParameter rows of the company, the branch and a
// module, and by SYSGrpParam rows of the user's group; later priorities
// win. The effective values go into gParameters and the fifteen module
// arrays; the VAT rates into gVatRates.
#include "core/RecordClasses.h"

#include <QHash>
#include <QString>
#include <array>

inline constexpr const char* kUnitSysLoadParams = "SysLoadParams";

// 300 text slots, indexed 1..300 (slot 0 is unused).
using ParamArray = std::array<QString, 301>;

#define BRT_PARAM_ARRAYS(X) \
    X(CO) X(BRANCH) X(CRD) X(STK) X(DEB) X(POS) X(PUR) X(REP) X(GSM) X(UTL) X(GLG) X(COF) X(SYS) X(TIL) X(VIP)

#define BRT_DECLARE_PARAM_ARRAY(code) extern ParamArray gPar##code;
BRT_PARAM_ARRAYS(BRT_DECLARE_PARAM_ARRAY)
#undef BRT_DECLARE_PARAM_ARRAY

// The array of a parameter code (any case); null for other codes.
ParamArray* par_ModuleArray(const QString& paramCode);

// Key of a parameter: ParamCode + "_" + number (case-sensitive).
using ParamDictionary = QHash<QString, TParameter*>;

// True when every step succeeded; the reason of a failure in gLastError.
bool par_LoadSystemParameters(const QString& co, const QString& branch);
bool par_Load_ParamControl();
bool par_LoadAllParam_Overrides(ParamDictionary& dictionary, const QString& co, const QString& branch,
                                const QString& userGroup, const QString& userCode);
void par_ApplyParamOverride(ParamDictionary& dictionary, const QString& paramCode, int paramNo,
                            const QString& paramValue);
void par_FillModuleArrays();
bool par_LoadVATRates();

// The company and branch of the last load.
QString par_LoadedCO();
QString par_LoadedBranch();

// The module arrays as one value, so a log-in can load into a fresh session
// and put the previous arrays back when it is refused.
struct ParamArraysSnapshot {
    std::array<ParamArray, 15> arrays;
};
ParamArraysSnapshot par_CaptureArrays();
void par_RestoreArrays(const ParamArraysSnapshot& s);
void par_ClearArrays();
