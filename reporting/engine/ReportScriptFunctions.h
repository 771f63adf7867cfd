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

// What the runner hands the functions besides the session values of
// core/SessionState.h, which they read directly.
struct ReportScriptContext {
    // The company database; null in tests and when no database is open, and
    // then the database functions give their fallback result.
    brt::db::Connection* company = nullptr;
    // The definition being run (gReportName, gReportDesc).
    QString reportName;
    QString reportDesc;
    // The letterhead state that document printing leaves behind
    // (gLetterheadMode and the rest); mode "W" is a warehouse letterhead.
    QString letterheadMode;
    QString letterheadName;
    QString letterheadAddress[4];
    QString letterheadTel;
    QString letterheadFax;
    QString letterheadEMail;
    // gUserDefAccount, the logged-in user's default account.
    QString userDefAccount;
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
// The criteria block of SelectionCriteria from gReportCriteria.
QString rep_SelectionCriteriaText();

}  // namespace brt::report
