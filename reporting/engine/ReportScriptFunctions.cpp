#include "reporting/engine/ReportScriptFunctions.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"

#include <QRegularExpression>
#include <cmath>
#include <mutex>

namespace brt::report {

const QString ScriptFunctionRegistry::kCategory = QStringLiteral("Brantel Functions");

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString quoted(const QString& s) {
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString branchParam(const ReportScriptContext& c, int no) {
    return no >= 0 && no < int(std::size(c.branchParams)) ? c.branchParams[no] : QString();
}

bool warehouseLetterhead(const ReportScriptContext& c) { return c.letterheadMode == QLatin1String("W"); }

QString companyAddressLine(const ReportScriptContext& c, int n) {
    if (warehouseLetterhead(c)) return c.letterheadAddress[n - 1];
    return c.co.address[n - 1];
}

QString branchAddressLine(const ReportScriptContext& c, int n) { return c.branch.address[n - 1]; }

Value text(const QString& s) { return Value::ofText(s); }

// One value of the first row, or the fallback when there is no database, no
// row or the server refuses the statement.
enum class OnError { Fallback, ErrorText };
Value readOne(const ReportScriptContext& c, const QString& sql, const QString& column, Value fallback,
              OnError onError = OnError::Fallback) {
    if (!c.company) return fallback;
    try {
        const brt::db::ResultSet rs = c.company->query(sql);
        if (rs.empty()) return fallback;
        const int col = rs.indexOf(column);
        if (col < 0) return fallback;
        return Value::fromVariant(rs.value(0, col));
    } catch (const brt::db::DbError& e) {
        if (onError == OnError::ErrorText) return text(QStringLiteral("ERROR : ") + e.message());
        return fallback;
    }
}

Value fnWHName(const ReportScriptContext& c, const Value* a) {
    QString co = a[0].toText().trimmed(), br = a[1].toText().trimmed(), wh = a[2].toText().trimmed();
    if (co.isEmpty()) co = c.co.code;
    if (br.isEmpty()) br = c.branch.code;
    if (wh.isEmpty()) wh = branchParam(c, 2);
    if (co.trimmed().isEmpty() || br.trimmed().isEmpty() || wh.trimmed().isEmpty()) return text({});
    const QString sql = QStringLiteral("SELECT WHNAME FROM SYSWH") + QStringLiteral(" WHERE CO = ") + quoted(co) +
                        QStringLiteral(" AND BRANCH = ") + quoted(br) + QStringLiteral(" AND WH = ") + quoted(wh);
    Value v = readOne(c, sql, QStringLiteral("WHNAME"), text({}));
    return text(v.toText());
}

Value fnDebtorBalance(const ReportScriptContext& c, const Value* a) {
    if (!c.company) return Value::number(0);
    const QString ap = QString::number(qint64(std::trunc(a[1].toNumber())));
    const QString sql = QStringLiteral("SELECT * FROM DEBBALANCE WITH (NOLOCK) WHERE CO = ") + quoted(c.co.code) +
                        QStringLiteral(" AND BRANCH = ") + quoted(c.debtorBranch) + QStringLiteral(" AND ACCOUNT = ") +
                        quoted(a[0].toText()) + QStringLiteral(" AND AP = ") + quoted(ap);
    try {
        const brt::db::ResultSet rs = c.company->query(sql);
        if (rs.empty()) return Value::number(0);
        double sum = 0;
        for (const char* col : {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"}) {
            const int i = rs.indexOf(QString::fromLatin1(col));
            if (i >= 0) sum += rs.value(0, i).toDouble();
        }
        return Value::number(sum);
    } catch (const brt::db::DbError&) {
        return Value::number(0);
    }
}

Value fnGetMessage(const ReportScriptContext& c, const Value* a) {
    const QString mod = a[0].toText(), msg = a[1].toText();
    if (mod.isEmpty() || msg.isEmpty()) return text({});
    const QString sql = QStringLiteral("SELECT MSGTEXT FROM SYSMESSAGE") + QStringLiteral(" WHERE CO = ") + quoted(c.co.code) +
                        QStringLiteral(" AND BRANCH = ") + quoted(c.branch.code) + QStringLiteral(" AND MODCODE = ") +
                        quoted(mod) + QStringLiteral(" AND MSGCODE = ") + quoted(msg);
    return text(readOne(c, sql, QStringLiteral("MSGTEXT"), text({}), OnError::ErrorText).toText());
}

Value fnDBBranchName(const ReportScriptContext& c, const Value* a) {
    QString co = a[0].toText(), br = a[1].toText();
    if (co.isEmpty()) co = c.co.code;
    if (br.isEmpty()) br = c.branch.code;
    const QString sql = QStringLiteral("SELECT BRName FROM SYSBranch") + QStringLiteral(" WHERE CO = ") + quoted(co) +
                        QStringLiteral(" AND Branch = ") + quoted(br);
    return text(readOne(c, sql, QStringLiteral("BRName"), text({}), OnError::ErrorText).toText());
}

Value tenderType(const ReportScriptContext& c, int paramNo) {
    const QString type = branchParam(c, paramNo);
    const QString sql = QStringLiteral("SELECT TenderDesc FROM SYSTender WITH (NOLOCK) WHERE CO = ") + quoted(c.co.code) +
                        QStringLiteral(" AND TenderType = ") + quoted(type);
    // No row or an error stores no result: the template receives an empty text.
    return text(readOne(c, sql, QStringLiteral("TenderDesc"), text({})).toText());
}

#define BRT_TEXT_FN(fname, expr) \
    Value fname(const ReportScriptContext& c, const Value*) { Q_UNUSED(c); return text(expr); }

BRT_TEXT_FN(fnCompanyName, c.co.code + QStringLiteral(" - ") + (warehouseLetterhead(c) ? c.letterheadName : c.co.name))
BRT_TEXT_FN(fnCompanyNameOnly, warehouseLetterhead(c) ? c.letterheadName : c.co.name)
BRT_TEXT_FN(fnCompanyAddress, companyAddressLine(c, 1) + kCrLf + companyAddressLine(c, 2) + kCrLf +
                                  companyAddressLine(c, 3) + kCrLf + companyAddressLine(c, 4))
BRT_TEXT_FN(fnCompanyAddress01, companyAddressLine(c, 1))
BRT_TEXT_FN(fnCompanyAddress02, companyAddressLine(c, 2))
BRT_TEXT_FN(fnCompanyAddress03, companyAddressLine(c, 3))
BRT_TEXT_FN(fnCompanyAddress04, companyAddressLine(c, 4))
BRT_TEXT_FN(fnCOPhone, warehouseLetterhead(c) ? c.letterheadTel : c.co.phone)
BRT_TEXT_FN(fnCOFax, warehouseLetterhead(c) ? c.letterheadFax : c.co.fax)
BRT_TEXT_FN(fnCOEMail, warehouseLetterhead(c) ? c.letterheadEMail : c.co.email)
BRT_TEXT_FN(fnCOVATNo, c.co.vatNo)
BRT_TEXT_FN(fnCORegNo, c.co.regNo)
BRT_TEXT_FN(fnCOWebSite, c.co.webSite)
BRT_TEXT_FN(fnCOBankDetails, QStringLiteral("Bank Name   : ") + c.co.bankName + kCrLf + QStringLiteral("Branch Code : ") +
                                 c.co.bankBranchCode + kCrLf + QStringLiteral("Account No. : ") + c.co.accNo)
BRT_TEXT_FN(fnCOBankName, c.co.bankName)
BRT_TEXT_FN(fnCOBranchName, c.co.bankBranchName)
BRT_TEXT_FN(fnCOBranchCode, c.co.bankBranchCode)
BRT_TEXT_FN(fnCOAccNo, c.co.accNo)
BRT_TEXT_FN(fnCOAccName, c.co.accName)
BRT_TEXT_FN(fnBranchName, c.branch.code + QStringLiteral("-") + c.branch.name)
BRT_TEXT_FN(fnBranchNameOnly, c.branch.name)
BRT_TEXT_FN(fnBranchShortName, c.branch.shortName)
BRT_TEXT_FN(fnBranchSpecificAddress, c.branch.address[0] + kCrLf + c.branch.address[1] + kCrLf +
                                         c.branch.address[2] + kCrLf + c.branch.address[3])
BRT_TEXT_FN(fnBranchAddress01, branchAddressLine(c, 1))
BRT_TEXT_FN(fnBranchAddress02, branchAddressLine(c, 2))
BRT_TEXT_FN(fnBranchAddress03, branchAddressLine(c, 3))
BRT_TEXT_FN(fnBranchAddress04, branchAddressLine(c, 4))
BRT_TEXT_FN(fnBranchTelephone, c.branch.tel)
BRT_TEXT_FN(fnBranchFax, c.branch.fax)
BRT_TEXT_FN(fnBranchEMail, c.branch.email)
BRT_TEXT_FN(fnBranchWebSite, c.branch.webSite)
BRT_TEXT_FN(fnBRBankName, c.branch.bankName)
BRT_TEXT_FN(fnBRBranchName, c.branch.bankBranchName)
BRT_TEXT_FN(fnBRBranchCode, c.branch.bankBranchCode)
BRT_TEXT_FN(fnBRAccNo, c.branch.accNo)
BRT_TEXT_FN(fnBRAccName, c.branch.accName)
BRT_TEXT_FN(fnBranchVATNo, c.branch.vatNo)
BRT_TEXT_FN(fnBranchRegNo, c.branch.regNo)
BRT_TEXT_FN(fnUserName, QStringLiteral("[") + c.user.code + QStringLiteral("] - ") + c.user.name)
BRT_TEXT_FN(fnVersion, c.programVersion)
BRT_TEXT_FN(fnReportName, QStringLiteral("(") + c.reportName + QStringLiteral(") - ") + c.reportDesc)
BRT_TEXT_FN(fnSmallImage, c.co.code + c.branch.code + QStringLiteral("-LOGO-SMALL-1.jpg"))
BRT_TEXT_FN(fnLargeImage, QStringLiteral("LOGO-FULL-") + c.co.code + QStringLiteral(".jpg"))
BRT_TEXT_FN(fnLblType, QStringLiteral("NORMAL"))
BRT_TEXT_FN(fnSelectionCriteria, rep_SelectionCriteriaText(c.criteria))
BRT_TEXT_FN(fnDefaultCashAccount, c.user.defAccount)
#undef BRT_TEXT_FN

Value fnAmtInWords(const ReportScriptContext&, const Value* a) { return text(rep_AmountInWords(a[0].toText())); }
Value fnRePrint(const ReportScriptContext&, const Value*) { return Value::boolean(false); }
Value fnCriteriaLines(const ReportScriptContext& c, const Value*) { return Value::number(double(c.criteria.size())); }
Value fnTender1(const ReportScriptContext& c, const Value*) { return tenderType(c, 10); }
Value fnTender2(const ReportScriptContext& c, const Value*) { return tenderType(c, 11); }
Value fnTender3(const ReportScriptContext& c, const Value*) { return tenderType(c, 12); }
Value fnTender4(const ReportScriptContext& c, const Value*) { return tenderType(c, 13); }

struct Row {
    const char* className;
    const char* signature;
    ScriptFunction::Impl impl;
};

// In the order of registration; CompanyAddress comes twice.
const Row kFunctions[] = {
    {"rep_GetCompanyName", "function CompanyName :String;", fnCompanyName},
    {"rep_GetCompanyNameOnly", "function CompanyNameOnly :String;", fnCompanyNameOnly},
    {"rep_GetCompanyAddress", "function CompanyAddress :String;", fnCompanyAddress},
    {"rep_GetCompanyAddress01", "function CompanyAddress01 :String;", fnCompanyAddress01},
    {"rep_GetCompanyAddress02", "function CompanyAddress02 :String;", fnCompanyAddress02},
    {"rep_GetCompanyAddress03", "function CompanyAddress03 :String;", fnCompanyAddress03},
    {"rep_GetCompanyAddress04", "function CompanyAddress04 :String;", fnCompanyAddress04},
    {"rep_GetCOPhone", "function CompanyPhone :String;", fnCOPhone},
    {"rep_GetCOFax", "function CompanyFax :String;", fnCOFax},
    {"rep_GetCOEMail", "function CompanyEMail :String;", fnCOEMail},
    {"rep_GetCOVATNo", "function CompanyVATNo :String;", fnCOVATNo},
    {"rep_GetCORegNo", "function CompanyRegNo :String;", fnCORegNo},
    {"rep_GetCOWebSite", "function CompanyWebSite :String;", fnCOWebSite},
    {"rep_GetCOBankDetails", "function CompanyBankDetails:String;", fnCOBankDetails},
    {"rep_GetCOBankName", "function CompanyBankName:String;", fnCOBankName},
    {"rep_GetCOBranchName", "function CompanyBankBranchName:String;", fnCOBranchName},
    {"rep_GetCOBranchCode", "function CompanyBankBranchCode:String;", fnCOBranchCode},
    {"rep_GetCOAccNo", "function CompanyBankAccNo:String;", fnCOAccNo},
    {"rep_GetCOAccName", "function CompanyBankAccName:String;", fnCOAccName},
    {"rep_GetBranchName", "function BranchName :String;", fnBranchName},
    {"rep_GetBranchNameOnly", "function BranchNameOnly :String;", fnBranchNameOnly},
    {"rep_GetBranchShortName", "function BranchShortName :String;", fnBranchShortName},
    {"rep_GetBranchSpecificAddress", "function BranchSpecificAddress :String;", fnBranchSpecificAddress},
    {"rep_GetBranchAddress01", "function BranchAddress01 :String;", fnBranchAddress01},
    {"rep_GetBranchAddress02", "function BranchAddress02 :String;", fnBranchAddress02},
    {"rep_GetBranchAddress03", "function BranchAddress03 :String;", fnBranchAddress03},
    {"rep_GetBranchAddress04", "function BranchAddress04 :String;", fnBranchAddress04},
    {"rep_GetBranchTelephone", "function BranchTelephone :String;", fnBranchTelephone},
    {"rep_GetBranchFax", "function BranchFax:String;", fnBranchFax},
    {"rep_GetBranchEMail", "function BranchEMail :String;", fnBranchEMail},
    {"rep_GetBranchWebSite", "function BranchWebSite :String;", fnBranchWebSite},
    {"rep_GetBRBankName", "function BranchBankName:String;", fnBRBankName},
    {"rep_GetBRBranchName", "function BranchBankBranchName:String;", fnBRBranchName},
    {"rep_GetBRBranchCode", "function BranchBankBranchCode:String;", fnBRBranchCode},
    {"rep_GetBRAccNo", "function BranchBankAccNo:String;", fnBRAccNo},
    {"rep_GetBRAccName", "function BranchBankAccName:String;", fnBRAccName},
    {"rep_GetBranchVATNo", "function BranchVATNo :String;", fnBranchVATNo},
    {"rep_GetBranchRegNo", "function BranchRegNo :String;", fnBranchRegNo},
    {"rep_GetWHName", "function WHName(aCompany: String; aBranch: String; aWH: String): string;", fnWHName},
    {"rep_GetUserName", "function UserName :String;", fnUserName},
    {"rep_GetVersion", "function Version :String;", fnVersion},
    {"rep_GetReportName", "function ReportName : String;", fnReportName},
    {"rep_GetSmallImage", "function GetSmallImage : String;", fnSmallImage},
    {"rep_GetLargeImage", "function GetLargeImage : String;", fnLargeImage},
    {"rep_GetCompanyAddress", "function CompanyAddress :String;", fnCompanyAddress},
    {"rep_GetAmtWords", "function AmtInWords(aAmount :String) :String;", fnAmtInWords},
    {"rep_GetLblType", "function GetLblType :String;", fnLblType},
    {"rep_GetDebBalance", "function GetDebtorBalance(aDebAcc: String; aAP: Integer): Double;", fnDebtorBalance},
    {"rep_RePrint", "function RePrint : Boolean;", fnRePrint},
    {"rep_SelectionCriteria", "function SelectionCriteria : String;", fnSelectionCriteria},
    {"rep_SelectionCriteriaLines", "function SelectionCriteriaLines : Integer;", fnCriteriaLines},
    {"rep_GetMessage", "function GetMessage(aModCode: String; aMsgCode: String): String;", fnGetMessage},
    {"rep_GetDBBranchName", "function GetDBBranchName(aModCode: String; aMsgCode: String): String;", fnDBBranchName},
    {"rep_GetTenderType1", "function GetTenderType1 :String;", fnTender1},
    {"rep_GetTenderType2", "function GetTenderType2 :String;", fnTender2},
    {"rep_GetTenderType3", "function GetTenderType3 :String;", fnTender3},
    {"rep_GetTenderType4", "function GetTenderType4 :String;", fnTender4},
    {"rep_DefaultCashAccount", "function DefaultCashAccount :String;", fnDefaultCashAccount},
};

ScriptType typeOf(const QString& t) {
    const QString s = t.trimmed().toLower();
    if (s == QLatin1String("integer")) return ScriptType::Integer;
    if (s == QLatin1String("double") || s == QLatin1String("extended") || s == QLatin1String("currency"))
        return ScriptType::Double;
    if (s == QLatin1String("boolean")) return ScriptType::Boolean;
    return ScriptType::String;
}

}  // namespace

bool parseScriptSignature(const QString& signature, QString* name, std::vector<ScriptType>* params,
                          ScriptType* result) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*function\s+([A-Za-z_][A-Za-z0-9_]*)\s*(\(([^)]*)\))?\s*:\s*([A-Za-z]+)\s*;\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(signature);
    if (!m.hasMatch()) return false;
    *name = m.captured(1);
    params->clear();
    const QString list = m.captured(3);
    for (const QString& decl : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = int(decl.indexOf(QLatin1Char(':')));
        if (colon < 0) return false;
        const ScriptType t = typeOf(decl.mid(colon + 1));
        // "a, b: String" declares two parameters.
        const int count = int(decl.left(colon).split(QLatin1Char(','), Qt::SkipEmptyParts).size());
        for (int i = 0; i < count; ++i) params->push_back(t);
    }
    *result = typeOf(m.captured(4));
    return true;
}

void ScriptFunctionRegistry::add(const QString& className, const QString& signature, ScriptFunction::Impl impl) {
    ScriptFunction f;
    if (!parseScriptSignature(signature, &f.name, &f.params, &f.result)) {
        qWarning("report function signature not understood: %s", qPrintable(signature));
        return;
    }
    f.className = className;
    f.signature = signature;
    f.impl = impl;
    ++registrations_;
    const QString key = f.name.toUpper();
    if (auto it = byName_.find(key); it != byName_.end()) {
        functions_[size_t(*it)] = std::move(f);
        return;
    }
    byName_.insert(key, int(functions_.size()));
    functions_.push_back(std::move(f));
}

const ScriptFunction* ScriptFunctionRegistry::find(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &functions_[size_t(i)];
}

int ScriptFunctionRegistry::indexOf(const QString& name) const { return byName_.value(name.toUpper(), -1); }

QStringList ScriptFunctionRegistry::names() const {
    QStringList out;
    for (const auto& f : functions_) out << f.name;
    return out;
}

const ScriptFunctionRegistry& ScriptFunctionRegistry::standard() {
    static ScriptFunctionRegistry registry;
    static std::once_flag once;
    std::call_once(once, [] { registerSystemReportFunctions(registry); });
    return registry;
}

void registerSystemReportFunctions(ScriptFunctionRegistry& registry) {
    for (const Row& r : kFunctions)
        registry.add(QString::fromLatin1(r.className), QString::fromLatin1(r.signature), r.impl);
}

QString rep_NumberToWords(qint64 n) {
    static const char* const kUnits[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    static const char* const kTeens[] = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                         "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    static const char* const kTens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
    static const char* const kScales[] = {"", "THOUSAND", "MILLION", "BILLION", "TRILLION"};
    if (n < 0) return {};  // a minus sign does not convert
    const QString digits = QString::number(n);
    const int len = int(digits.size());
    if (len > 15) return {};  // beyond the scale words
    auto digitAt = [&](int pos) { return pos <= len ? digits[len - pos].digitValue() : 0; };
    QString result;
    for (int pos = 1; pos <= len; ++pos) {
        const int d = digitAt(pos);
        if (pos % 3 == 0) {
            if (d != 0) result.prepend(QLatin1String(kUnits[d]) + QLatin1String(" HUNDRED "));
        } else if (pos % 3 == 2) {
            if (d != 0) result.prepend(QLatin1String(kTens[d]) + QLatin1Char(' '));
        } else {
            QString word;
            bool empty = false;
            if (pos == len) {
                word = QLatin1String(kUnits[d]) + QLatin1Char(' ');
            } else if (digitAt(pos + 1) == 1) {
                word = QLatin1String(kTeens[d]) + QLatin1Char(' ');
            } else if (d == 0) {
                empty = digitAt(pos + 1) == 0 && digitAt(pos + 2) == 0;
            } else {
                word = QLatin1String(kUnits[d]) + QLatin1Char(' ');
            }
            if (pos > 1 && !empty) word += QLatin1String(kScales[(pos - 1) / 3]) + QLatin1Char(' ');
            result.prepend(word);
        }
    }
    return result;
}

QString rep_AmountInWords(const QString& amountText) {
    const double amount = parseProgramNumber(amountText).value_or(0);
    // Whole cents first, so that 10.999 is ELEVEN RANDS and a third decimal
    // cannot break the cents, and beyond 32 bits the rands still convert.
    const double a = std::fabs(amount);
    if (!(a < 1e15)) return {};
    const qint64 totalCents = qint64(std::llround(a * 100.0));
    const qint64 rands = totalCents / 100;
    const qint64 cents = totalCents % 100;
    QString randWords = rep_NumberToWords(rands);
    if (amount < 0 && totalCents != 0) randWords.prepend(QStringLiteral("MINUS "));
    const QString centWords = rep_NumberToWords(cents);
    QString out;
    if (centWords.trimmed() == QLatin1String("ZERO"))
        out = randWords + QStringLiteral("RANDS ONLY ");
    else
        out = randWords + QStringLiteral("RANDS AND ") + centWords + QStringLiteral(" CENTS ");
    return out.toUpper();
}

QString rep_SelectionCriteriaText(const std::vector<ReportCriterionLine>& criteria) {
    if (criteria.empty()) return {};
    int w = 0;
    for (const auto& c : criteria) w = qMax(w, int(c.criterion.trimmed().size()));
    w += 1;
    QString out;
    for (const auto& c : criteria) {
        const QString name = c.criterion.trimmed();
        out += name + QString(qMax(0, w + 2 - int(name.size())), QLatin1Char('.')) + QStringLiteral(": ") + c.value +
               QLatin1Char('\r');
    }
    return out;
}

}  // namespace brt::report
