/*
 * Plain data holders without behaviour: texts start empty, numbers at zero and the flag at false,
 * and each record can be copied as a value, which lets the session own records by pointer and
 * snapshot them by copy.
 */
#pragma once
// Field-only record classes held in the session's shared lists.
#include <QString>

struct TVatRate {
    QString VATCode;
    QString Description;
    double VATRate = 0;
    QString FromDate;
    QString ToDate;
};

struct TParameter {
    QString ParamCode;
    int ParamNo = 0;
    QString ParamName;
    QString ParamValue;
};

struct TAccessRule {
    QString ModCode;
    int AccessNo = 0;
    QString AccessValue;
    QString AccessName;
};

struct TRepAccessRule {
    int AccessLevel = 0;
    QString Description;
    bool Allowed = false;
};

struct TOpenForm {
    QString FormTitle;
    QString FormName;
    int FormNumber = 0;
};

struct TReportCriterion {
    QString Criterion;
    QString Value;
};

struct TSelectionList {
    QString Type;
    QString Code;
    QString Name;
};
