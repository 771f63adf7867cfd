#include "printing/SlipFrame.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/FormatFloat.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
bool param(const char* code, int no) { return sfbrt_GetParamValue(QLatin1String(code), no) == QLatin1String("Y"); }
}  // namespace

BrtQuery& slp_Header(const SlipRequest& r) { return r.header ? *r.header : gData.vQuery1; }
BrtQuery& slp_Lines(const SlipRequest& r) { return r.lines ? *r.lines : gData.vQuery2; }
BrtQuery& slp_Payments(const SlipRequest& r) { return r.payments ? *r.payments : gData.vQuery3; }

SlipResult slp_RunSlip(const SlipRequest& request, const QString& unit, const QString& routine,
                       const std::function<void(SlipWriter&)>& body) {
    try {
        su_Get_Slip_Titles();
    } catch (const std::exception&) {
        // Its error was shown; the slip goes on with the branch letterhead.
    }
    return slp_RunJob(request.printerName, unit, routine, body);
}

SlipResult slp_RunJob(const QString& printerName, const QString& unit, const QString& routine,
                      const std::function<void(SlipWriter&)>& body) {
    TRawPrint printer;
    printer.DeviceName = printerName.trimmed().isEmpty() ? gUserPrinter : printerName;
    SlipResult result;
    QString failure;
    if (printer.OpenDevice()) {
        SlipWriter w(printer);
        try {
            body(w);
            result.printed = printer.CloseDevice();
        } catch (const SlipEnded& e) {
            // Shown already: the slip ends with its cut and the job is
            // finished, but the copy is no print.
            slp_Cut(w, e.blankLines());
            printer.CloseDevice();
            result.error = e.reason();
            return result;
        } catch (const std::exception& e) {
            // A document the layout cannot read is no slip: nothing of it
            // reaches the printer.
            printer.CancelDevice();
            failure = QString::fromUtf8(e.what());
        }
    }
    if (!result.printed) {
        result.error = failure.isEmpty() ? printer.LastError() : failure;
        const QString name = printer.DeviceName.trimmed().isEmpty() ? QStringLiteral("(default printer)") : printer.DeviceName;
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("Printer Error on: ") + name + QStringLiteral(" :-") + kCR + result.error,
                     unit, routine);
    }
    return result;
}

bool slp_IsInvoice(const QString& t) { return t == QLatin1String("POSCSH") || t == QLatin1String("POSASL"); }
bool slp_IsCreditNote(const QString& t) { return t == QLatin1String("POSCSR") || t == QLatin1String("POSART"); }
bool slp_IsCashDocument(const QString& t) { return t == QLatin1String("POSCSH") || t == QLatin1String("POSCSR"); }

void slp_TitleBlock(SlipWriter& w, const QString& txTp, bool reprint) {
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    w.raw(escpos::kReverseOn);
    const QString mark = reprint ? slip_text::kReprintMark : QString();
    if (slp_IsInvoice(txTp)) w.line(sg_CentreText(slip_text::kTaxInvoice + mark, kSlipTitleWidth));
    else if (slp_IsCreditNote(txTp)) w.line(sg_CentreText((slip_text::kTaxCreditNote + mark).trimmed(), kSlipTitleWidth));
    w.raw(escpos::kReset);
    w.raw(escpos::kLineSpacing);
}

void slp_LetterheadName(SlipWriter& w, int nameWidth) {
    w.line(escpos::kBoldOn + T(gLetterheadName.left(nameWidth)) + escpos::kBoldOff);
    if (gLetterheadMode == QLatin1String("W") && !gLetterheadCOName.trimmed().isEmpty())
        w.line((slip_text::kTradingAs + gLetterheadCOName).left(kSlipRule));
}

void slp_LetterheadAddress(SlipWriter& w) {
    for (const QString* a : {&gLetterheadAddress1, &gLetterheadAddress2, &gLetterheadAddress3, &gLetterheadAddress4})
        if (!a->trimmed().isEmpty()) w.line(a->left(kSlipRule));
    if (!gLetterheadTel.trimmed().isEmpty()) w.line(slip_text::kTel + gLetterheadTel);
    if (!gLetterheadFax.trimmed().isEmpty()) w.line(slip_text::kFax + gLetterheadFax);
    if (!gLetterheadEMail.trimmed().isEmpty()) w.line(slip_text::kEMail + gLetterheadEMail);
}

void slp_LetterheadNumbers(SlipWriter& w) {
    w.line(slip_text::kRegNo + gCORegNo);
    w.line(slip_text::kVatNo + gCOVatNo);
}

void slp_Letterhead(SlipWriter& w, int nameWidth) {
    slp_LetterheadName(w, nameWidth);
    slp_LetterheadAddress(w);
    slp_LetterheadNumbers(w);
    w.rule('=');
}

QString slp_DayName(const QString& tranDate) {
    const QDate d = sg_ParseDate(tranDate);
    return d.isValid() ? sg_GetDayName(d.dayOfWeek() % 7 + 1) : QString();
}

void slp_DateLine(SlipWriter& w, const QString& tranDate, const QString& tranTime) {
    const QString day = slp_DayName(tranDate);
    w.line(T(slip_text::kDate) + escpos::kBoldReverseOn + T(tranDate + QLatin1Char(' ') + tranTime) + escpos::kBoldOff +
           T(QStringLiteral(" [") + day + QLatin1Char(']')));
}

void slp_TillLine(SlipWriter& w, const QString& tillNo, const QString& cashier) {
    w.line(slip_text::kTill + tillNo.trimmed() + QLatin1Char('/') + cashier.trimmed());
}

void slp_DocumentLine(SlipWriter& w, const QString& txDesc, const QString& docNo) {
    QString desc = txDesc;
    while (desc.endsWith(QLatin1Char(' '))) desc.chop(1);
    w.line(desc + slip_text::kDocNo + docNo);
}

bool slp_IsWalkIn(const QString& account) { return account.trimmed() == gUserAccount.trimmed(); }

void slp_CustomerLine(SlipWriter& w, const QString& txTp, const QString& account, const QString& name) {
    const bool show = (slp_IsCashDocument(txTp) && !slp_IsWalkIn(account)) || txTp == QLatin1String("POSASL") ||
                      txTp == QLatin1String("POSART");
    if (!show) return;
    w.line((account.trimmed() + QLatin1Char('/') + name.trimmed()).left(kSlipRule));
    w.rule('.');
}

void slp_Logo(SlipWriter& w) {
    if (sfbrt_GetParamValue(QStringLiteral("USER"), 123) != QLatin1String("Y")) return;
    bool found = false;
    try {
        found = sld_LoadSmallImage(slip_text::kLogoImage);
    } catch (const std::exception&) {
        // Shown by the look-up; the slip goes on without its logo.
    }
    QImage picture;
    if (found && picture.loadFromData(gSharedStream)) {
        w.printer().PrintPicture(picture, kSlipLogoWidth, kSlipLogoHeight, QStringLiteral("N"), kSlipPaperDots);
        w.blank();
    }
    w.blank();
}

QString slp_BarcodeDigits(const QString& prefix, const QString& docNo) {
    return prefix + sg_PadLeft(docNo.trimmed().left(10), QLatin1Char('0'), 10);
}

void slp_BarcodeBlock(SlipWriter& w, const QString& digits, bool reprint, bool printDigits) {
    static const QRegularExpression twelveDigits(QStringLiteral("^[0-9]{12}$"));
    w.raw(escpos::kReset);
    w.raw(escpos::kBarcodeHeight);
    w.raw(escpos::kBarcodeWidth);
    w.raw(escpos::kCentre);
    if (!reprint && twelveDigits.match(digits).hasMatch()) w.raw(escpos::ean13(T(digits)));
    if (printDigits) w.line(digits);
    w.raw(escpos::kLeft);
}

void slp_Cut(SlipWriter& w, int blankLines) {
    w.blank(blankLines);
    w.raw(escpos::kPreCut);
    w.raw(escpos::kPartialCut);
}

void slp_DrawerKick(SlipWriter& w) {
    w.raw(escpos::kDrawerKick);
    w.raw(escpos::kDrawerKickTail);
}

SlipMember slp_ParseMember(const QString& uField4) {
    static const QString kMemberNo = QStringLiteral("-MemberNo-"), kCardNo = QStringLiteral("-CardNo-");
    SlipMember m;
    if (!uField4.startsWith(QLatin1String("VIP"))) return m;
    const int at = uField4.indexOf(kMemberNo);
    if (at < 0) return m;
    m.member = true;
    // From the first character after "VIP-MemberNo-" to "-CardNo-" (the rest
    // of the text when there is none).
    const int from = 3 + kMemberNo.size();
    const int card = uField4.indexOf(kCardNo, from);
    m.number = card < 0 ? uField4.mid(from) : uField4.mid(from, card - from);
    return m;
}

void sps1_ParseVIPText(const QString& text) {
    sg_ClearReturnVars();
    const SlipMember m = slp_ParseMember(text);
    if (!m.member) return;
    gRetText[1] = QStringLiteral("Y");
    gRetText[2] = m.number;
}

bool slp_LoyaltyTemplate(bool member, int points, QString& message) {
    const QString template_ = sfbrt_GetParamValue(QStringLiteral("VIP"), member ? 5 : 6);
    const int at = template_.indexOf(QLatin1String("&&"));
    if (template_.trimmed().isEmpty() || at < 0) return false;
    message = template_.left(at) + QString::number(points) + template_.mid(at + 2, 50);
    return true;
}

QString slp_LoyaltyMessage(bool member, int points) {
    QString message;
    if (slp_LoyaltyTemplate(member, points, message)) return message;
    return member ? slip_text::kMemberEarned + QString::number(points) + slip_text::kMemberPoints
                  : slip_text::kNonMemberLost + QString::number(points) + slip_text::kNonMemberPoints;
}

bool slp_WantsRewards(const QString& uField4) {
    return param("CO", 93) && uField4.contains(slip_text::kRewardsMark, Qt::CaseInsensitive);
}

void slp_RewardsBlock(SlipWriter& w, const QString& uField3) {
    const QJsonObject o =
        QJsonDocument::fromJson(sg_TextToJSON(uField3, QStringLiteral("Y"), QStringLiteral("#br"), QLatin1Char(':')).toUtf8())
            .object();
    const auto member = [&](const char* name) {
        const QJsonValue v = o.value(QLatin1String(name));
        return v.isDouble() ? fmt_Shortest(v.toDouble()) : v.toString();
    };
    w.line(slip_text::kRewardsTitle);
    w.blank();
    w.line(slip_text::kRewardsBalance + member("Balance"));
    w.blank();
    w.line(member("Message1"));
    w.line(member("Message2"));
    w.rule('-');
}

namespace {
void confirmation(SlipWriter& w, const SlipConfirmationDoc& d, const QString& title, const QString& valueLabel,
                  const QString& request, const QString& amount) {
    w.blank();
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    w.raw(escpos::kReverseOn);
    w.line(sg_CentreText(title, 27));
    w.raw(escpos::kReverseOff);
    w.raw(escpos::kReset);
    w.line(slip_text::kDate + d.tranDate + QStringLiteral("  ") + d.tranTime);
    slp_TillLine(w, d.tillNo, d.cashier);
    slp_DocumentLine(w, d.txDesc, d.docNo);
    w.line((d.account.trimmed() + QLatin1Char('/') + d.name.trimmed()).left(kSlipRule));
    w.rule('-');
    w.blank();
    w.raw(escpos::kTitleMode);
    w.line(valueLabel + amount);
    w.raw(escpos::kReset);
    w.blank(2);
    w.line(request);
    slp_Cut(w, 7);
    w.blank();
}
}  // namespace

void slp_CardConfirmation(SlipWriter& w, const SlipConfirmationDoc& d, double amount) {
    slp_CardConfirmationValue(w, d, fmt_Shortest(amount).trimmed());
}

void slp_CardConfirmationValue(SlipWriter& w, const SlipConfirmationDoc& d, const QString& amount) {
    confirmation(w, d, QStringLiteral("CREDIT CARD CONFIRMATION"), QStringLiteral("Card Value : "),
                 QStringLiteral("PLEASE ATTACH WITH SIGNED CREDIT CARD STUB"), amount);
}

void slp_WalletConfirmation(SlipWriter& w, const SlipConfirmationDoc& d, double amount) {
    confirmation(w, d, QStringLiteral("WALLET CONFIRMATION"), QStringLiteral("Wallet Value : "),
                 QStringLiteral("PLEASE ATTACH WITH SIGNED WALLET STUB"), fmt_Shortest(amount).trimmed());
}

bool slp_LookupText(BrtQuery& q, const QString& sql, const QString& errorNo, const QString& head, const QString& unit,
                    const QString& routine) {
    q.Close();
    q.SetSQL(sql);
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        q.Close();
        sg_ShowError(errorNo, head + kCR + e.message(), unit, routine);
        return false;
    }
}

bool slp_Lookup(BrtQuery& q, const QString& sql, const QString& errorNo, const QString& table, const QString& unit,
                const QString& routine) {
    const QString head = errorNo == QLatin1String("SVR-34") ? QStringLiteral("SQL Error on Table: ") + table
                                                           : QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-");
    return slp_LookupText(q, sql, errorNo, head, unit, routine);
}

QString slp_Text(const BrtQuery& q, const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); }
double slp_Number(const BrtQuery& q, const char* field) { return q.FieldByName(QLatin1String(field)).AsFloat(); }
