#pragma once
// The report-script functions that templates call for letterheads, logos,
// amounts in words, balances, the criteria block and document messages.
// They are the only way a template reaches the rest of the program.
#include "reporting/engine/ReportValue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace brt::db {
class Connection;
}

namespace brt::report {

// The company, branch and user a report is printed for. The runner fills
// them from the session or from the document being printed, so a report can
// run for another branch or company and in a test without a log-in.
struct ReportCompany {
    QString code, name, address[4], phone, fax, email, webSite, vatNo, regNo;
    QString bankName, bankBranchName, bankBranchCode, accNo, accName;
};
struct ReportBranch {
    QString code, name, shortName, address[4], tel, fax, email, webSite, vatNo, regNo;
    QString bankName, bankBranchName, bankBranchCode, accNo, accName;
};
struct ReportUser {
    QString code, name;
    QString defAccount;  // the user's default (cash) account
};
struct ReportCriterionLine {
    QString criterion, value;
};

// Everything the functions read: the engine reads no session values.
struct ReportScriptContext {
    // The company database; null in tests and when no database is open, and
    // then the database functions give their fallback result.
    brt::db::Connection* company = nullptr;
    ReportCompany co;
    ReportBranch branch;
    ReportUser user;
    QString debtorBranch;    // the branch whose debtor balances are read
    QString programVersion;
    // Branch parameters the functions read: 2 the default warehouse, 10..13
    // the tender types; index = parameter number.
    QString branchParams[14];
    // The definition being run.
    QString reportName;
    QString reportDesc;
    // The criteria lines of the run, in order.
    std::vector<ReportCriterionLine> criteria;
    // The letterhead state that document printing leaves behind; mode "W" is
    // a warehouse letterhead.
    QString letterheadMode;
    QString letterheadName;
    QString letterheadAddress[4];
    QString letterheadTel;
    QString letterheadFax;
    QString letterheadEMail;
};

enum class ScriptType { String, Integer, Double, Boolean };

struct ScriptFunction {
    using Impl = Value (*)(const ReportScriptContext& ctx, const Value* args);
    QString name;
    QString className;
    QString signature;               // exactly as the script compiler declares it
    std::vector<ScriptType> params;  // read from the signature
    ScriptType result = ScriptType::String;
    Impl impl = nullptr;
};

class ScriptFunctionRegistry {
public:
    static const QString kCategory;  // "Brantel Functions"

    // Registers under the name of the signature; a second registration of a
    // name replaces the implementation and keeps the name listed once.
    void add(const QString& className, const QString& signature, ScriptFunction::Impl impl);

    // Case-insensitive; null when there is none.
    const ScriptFunction* find(const QString& name) const;
    int indexOf(const QString& name) const;
    const ScriptFunction& at(int index) const { return functions_[size_t(index)]; }
    int size() const { return int(functions_.size()); }
    int registrationCount() const { return registrations_; }
    QStringList names() const;  // in registration order

    // The program's functions, registered once on first use.
    static const ScriptFunctionRegistry& standard();

private:
    std::vector<ScriptFunction> functions_;
    QHash<QString, int> byName_;
    int registrations_ = 0;
};

// Registers the program's functions in the order the designer lists them.
void registerSystemReportFunctions(ScriptFunctionRegistry& registry);

// Reads "function Name(a: String; b: Integer): Double;" into name, parameter
// types and result; false when the text is not a function signature.
bool parseScriptSignature(const QString& signature, QString* name, std::vector<ScriptType>* params,
                          ScriptType* result);

// The amount in words of AmtInWords ("ONE HUNDRED RANDS ONLY ").
QString rep_AmountInWords(const QString& amount);
// The number rule: a whole number in words, each group ending with a blank.
QString rep_NumberToWords(qint64 n);
// The criteria block of SelectionCriteria: "Name....: value" lines.
QString rep_SelectionCriteriaText(const std::vector<ReportCriterionLine>& criteria);

}  // namespace brt::report
