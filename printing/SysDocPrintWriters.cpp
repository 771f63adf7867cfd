#include "printing/SysDocPrintWriters.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/SlipFrame.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintTables.h"
#include "reporting/balances/SysDEBBalances.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kUnit = QLatin1String(kUnitDocPrint);

// What the two writers do differently.
struct WriterShape {
    const char* routine;
    bool accountFromFirstLine;   // else the header's
    bool mailToInvoiceAddresses; // the report's e-mail goes to the debtor's invoice addresses
    bool repOfSourceBranch;      // header sales rep of the source branch, else gBranch
    bool debtorFallbacks;        // Telephone and VATNumber from the debtor when blank
    bool manualTotals;           // MAN totals for status "W" and "M"
    int emailWidth;              // the part of the address list written (0: all)
    bool allocatedBalance;
    bool printPricesInput;       // the call's prices flag, else "Y"
    bool rewardsText;            // Solstice from UField3, else "N"
    bool serialsOnlyWithPos17;   // serial flag and text only with POS 17 "Y"
    bool serialLinesPrefixCR;    // CR before each serial number, else five blanks
    bool serialCount;
    bool salesOrder;
    bool categoryIsFood;         // Category0 := the item's Food code
    const char* plainKitPrintPrice;
    bool serialRows;             // PRTINVSER rows with POS 17 "Y"
};

const WriterShape kWriterA{"sdpc_WriteOrderTables", true, false, false, false, false, 0, false, false, false, false,
                           false, false, false, false, "N", true};
const WriterShape kWriterB{"sdpc_WriteFormTables", false, true, true, true, true, 1000, true, true, true, true,
                           true, true, true, true, "", false};

// A failure that was shown to the user already; the writer cleans up.
struct Shown {};

bool param(const char* code, int no) { return sfbrt_GetParamValue(QLatin1String(code), no).trimmed() == QLatin1String("Y"); }
QString text(const BrtQuery& q, const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); }
double number(const BrtQuery& q, const char* field) { return q.FieldByName(QLatin1String(field)).AsFloat(); }

// A look-up of the core or of the debtors: a raised error is shown (those
// that show their own are not shown twice) and ends the print.
template <class F>
void lookup(const char* routine, F&& read) {
    try {
        read();
    } catch (const LookupError& e) {
        sg_ShowError(QStringLiteral("999999"), e.message(), kUnit, QLatin1String(routine));
        throw Shown();
    } catch (const brt::db::DbError&) {
        throw Shown();
    }
}

void insertRow(const PrtRow& row, const QString& table, const char* base, const char* routine) {
    try {
        row.insert(gData.vUpdSQL, table);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"),
                     QStringLiteral("SQL Error on Table: ") + QLatin1String(base) + QStringLiteral(" :-") + kCR + e.message(), kUnit,
                     QLatin1String(routine));
        throw Shown();
    }
}

double perUnit(double amount, double quantity) { return sg_RoundTo(2, amount / quantity); }
double withVat(double excl, double rate) { return sg_RoundTo(2, excl * (1 + rate / 100)); }
double withoutVat(double incl, double rate) { return sg_RoundTo(2, incl / (1 + rate / 100)); }

class TableWriter {
public:
    TableWriter(SdpcCall& call, const WriterShape& shape) : c_(call), s_(shape), hdr_(gData.vQuery1), lines_(gData.vQuery2) {}

    bool run() {
        BrtConnection& db = gData.Brantel;
        try {
            db.BeginTrans();
            writeHeader();
            if (c_.prtTxTp != QLatin1String("DEBPMT") && c_.prtTxTp != QLatin1String("DEBPMX"))
                for (lines_.First(); !lines_.Eof(); lines_.Next()) writeLine();
            db.CommitTrans();
        } catch (const Shown&) {
            return fail();
        } catch (const brt::db::DbError& e) {
            // A column the document lacks, or a lost connection.
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: PRTINVHDR :-") + kCR + e.message(), kUnit,
                         QLatin1String(s_.routine));
            return fail();
        } catch (const std::exception& e) {
            sg_ShowError(QStringLiteral("999999"), QString::fromUtf8(e.what()), kUnit, QLatin1String(s_.routine));
            return fail();
        }
        return writeFiscalValues();
    }

private:
    bool fail() {
        gData.Brantel.RollbackTrans();
        sdpc_DropDocumentTables(c_.tables);
        return false;
    }

    // ---- header ----

    void writeHeader() {
        lines_.First();
        account_ = s_.accountFromFirstLine && !lines_.Eof() ? text(lines_, "Account") : text(hdr_, "Account");
        c_.account = account_;
        sdpc_Get_DEBMaster(c_);
        sg_ClearSQL();
        const SdpcDebtor& d = c_.debtor;
        if (s_.mailToInvoiceAddresses && !d.email.trimmed().isEmpty()) c_.mailTo = d.email;

        PrtRow row(sdpc_HeaderTable());
        row.copyFrom(hdr_);
        row.set("TradeName", d.tradeName)
            .set("Email", s_.emailWidth > 0 ? d.email.left(s_.emailWidth) : d.email)
            .set("CORegNo", d.coRegNo)
            .set("SaleType", d.saleType)
            .set("TermFromValue", d.termValue)
            .set("LicenseNo", d.licenseNo)
            .set("LicenseExpDate", d.licenseExpDate);

        const QString rep = text(hdr_, "Salesrep");
        if (!rep.trimmed().isEmpty()) {
            const QString branch = s_.repOfSourceBranch ? c_.sourceBranch : gBranch;
            QString name, mail, phone;
            lookup("sld_GetSalesRep", [&] { sld_GetSalesRep(branch, rep, name); });
            lookup("sld_GetSalesrepEmail", [&] { sld_GetSalesrepEmail(branch, rep, mail); });
            lookup("sld_GetSalesRepTelephone", [&] { sld_GetSalesRepTelephone(branch, rep, phone); });
            row.set("SalesrepName", name).set("SalesrepEmail", mail).set("SalesrepTelephone", phone);
        }

        const QString txTp = text(hdr_, "TxTp"), docNo = text(hdr_, "DocNo");
        row.set("DocBarCode", sdpc_DocBarCode(docNo));
        // The till's cash (walk-in) account has no balances of its own.
        if (text(hdr_, "Account").trimmed() != gUserAccount.trimmed()) {
            double balance = 0, open = 0, allocated = 0;
            lookup("deb_GetDEBBalance", [&] { balance = deb_GetDEBBalance(account_, gAP); });
            lookup("deb_Get_TxanBalance", [&] { open = deb_Get_TxanBalance(account_, txTp, docNo); });
            const double paid = gRetValue[2];
            if (s_.allocatedBalance) lookup("deb_Get_AllocBalance", [&] { allocated = deb_Get_AllocBalance(account_, txTp, docNo); });
            row.set("DEBBalance", sg_RoundTo(2, balance))
                .set("DOCBalance", sg_RoundTo(2, open))
                .set("DOCPaid", paid)
                .set("AllocatedBal", sg_RoundTo(2, allocated));
        }

        const QString status = text(hdr_, "Status");
        if (s_.manualTotals && (status == QLatin1String("W") || status == QLatin1String("M"))) {
            const double manTotal = number(hdr_, "MANTotal"), manVat = number(hdr_, "MANVAT");
            row.set("DOCDiscount", number(hdr_, "MANDiscount"))
                .set("TotalVAT", manVat)
                .set("TotalExcl", manTotal - manVat)
                .set("TotalIncl", manTotal)
                .set("Profit", number(hdr_, "MANProfit"))
                .set("Cash", number(hdr_, "FinalTotal"));
        }
        if (s_.debtorFallbacks) {
            if (text(hdr_, "Telephone").trimmed().isEmpty()) row.set("Telephone", d.telephone);
            if (text(hdr_, "VATNumber").trimmed().isEmpty()) row.set("VATNumber", d.vatNumber);
        }

        writeLoyalty(row);
        row.set("Solstice", s_.rewardsText ? rewardsText() : QStringLiteral("N"));

        bool logo = false, signature = false;
        QByteArray logoBytes;
        lookup("sld_LoadSmallImage", [&] { logo = sld_LoadSmallImage(gLetterheadImage); });
        if (logo) logoBytes = gSharedStream;
        lookup("sld_Load_DOCSignatures", [&] { signature = sld_Load_DOCSignatures(gCO, gDebtorBranch, c_.prtTxTp, c_.prtDocNo); });
        row.setPicture("ImageSmall", logo ? &logoBytes : nullptr).setPicture("ImageSign", signature ? &gSharedStream : nullptr);

        row.set("DOCType", sdpc_DocTypeOfTitle(c_.in.docTitle))
            .set("RePrint", c_.in.markReprint)
            .set("RPrt", c_.in.markReprint)
            .set("Message", c_.form.msgText)
            .set("PrintPrices", s_.printPricesInput ? c_.printPrices : QStringLiteral("Y"))
            .set("Signature", QString())
            .set("BPNumber", QString());
        insertRow(row, c_.tables.HDR, "PRTINVHDR", s_.routine);
    }

    void writeLoyalty(PrtRow& row) {
        const QString uField4 = text(hdr_, "UField4");
        if (!uField4.startsWith(QLatin1String("VIP"))) return;
        sps1_ParseVIPText(uField4);
        row.set("VIPPointsEarned", number(hdr_, "LoyaltyPnts"));
        if (gRetText[1] != QLatin1String("Y")) return;
        // A member number that is no whole number (a damaged loyalty text)
        // has no level or points to look up.
        bool whole = false;
        const int member = gRetText[2].trimmed().toInt(&whole);
        if (!whole) return;
        QString level;
        int points = 0;
        lookup("sfbrt_Get_VIPMember_Level", [&] { sfbrt_Get_VIPMember_Level(member, level); });
        lookup("su_SumMemberPoints", [&] { points = su_SumMemberPoints(member); });
        row.set("VIPLevel", level).set("VIPTotalPoints", points);
    }

    // The rewards programme's block from UField3 ("name:value" parts between
    // "#br"); blank when CO 93 is not "Y", UField3 is blank or its text is no
    // object (a damaged text does not stop the document's print).
    QString rewardsText() const {
        const QString uField3 = text(hdr_, "UField3");
        if (!param("CO", 93) || uField3.trimmed().isEmpty()) return QString();
        const QJsonDocument doc = QJsonDocument::fromJson(
            sg_TextToJSON(uField3, QStringLiteral("Y"), QStringLiteral("#br"), QLatin1Char(':')).toUtf8());
        if (!doc.isObject()) return QString();
        const QJsonObject o = doc.object();
        const auto v = [&](const char* name) { return o.value(QLatin1String(name)).toString(); };
        return QStringLiteral("Solstice Rewards ") + kCR + QStringLiteral("Card Number: ") + v("Card Number") + kCR +
               QStringLiteral("Name: ") + v("Name") + kCR + QStringLiteral("Balance: ") + v("Balance") + kCR + kCR + v("Message1") +
               kCR + v("Message2");
    }

    // ---- lines ----

    void writeLine() {
        const QString docNo = text(lines_, "DocNo"), stockCode = text(lines_, "StockCode"), linkCode = text(lines_, "LinkCode");
        const QString stockType = text(lines_, "StockType");
        const double storedQty = number(lines_, "Quantity");
        const double qty = storedQty == 0 ? 1 : storedQty;
        const double vatRate = number(lines_, "VATRate");
        const int units = lines_.FieldByName(QStringLiteral("Units")).AsInteger();

        PrtRow row(sdpc_LineTable());
        row.copyFrom(lines_);

        QString serialTrack = QStringLiteral("N");
        const bool pos17 = param("POS", 17);
        if (!s_.serialsOnlyWithPos17 || pos17) sdpc_Verify_SerialItem(stockCode, linkCode, serialTrack);

        const QString lineRep = text(lines_, "Salesrep");
        if (!lineRep.trimmed().isEmpty()) {
            QString name;
            lookup("sld_GetSalesRep", [&] { sld_GetSalesRep(gBranch, lineRep, name); });
            row.set("SalesrepName", name);
        }

        const double base = number(lines_, "BasePrice");
        if (text(hdr_, "VATIndicator") == QLatin1String("I"))
            row.set("BasePriceIncl", base).set("BasePriceExcl", withoutVat(base, vatRate));
        else
            row.set("BasePriceExcl", base).set("BasePriceIncl", withVat(base, vatRate));

        row.set("PrintCode", linkCode.trimmed().isEmpty() ? stockCode : linkCode).set("Quantity", qty);
        if (s_.categoryIsFood) row.set("Category0", text(lines_, "Food"));

        if (stockType != QLatin1String("H")) {
            const QString wh = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 1);
            double onhand = sp_GetOnhandStock(stockCode, wh);
            double onOrder = s_.salesOrder ? sdpc_GetSalesOrder(stockCode, wh) : 0;
            if (units > 0) {
                onhand /= units;
                onOrder /= units;
            }
            if (c_.prtTxTp == QLatin1String("DEBPIK")) {
                if (param("TIL", 96) && onhand <= 0) return;
                if (param("TIL", 97) && (c_.in.txTp == QLatin1String("DEBSOR") || c_.in.txTp == QLatin1String("DEBQOT")) &&
                    number(lines_, "QtyBalance") <= 0)
                    return;
            }
            const double lineDiscount = number(lines_, "LineDiscount");
            double excl = 0, incl = 0;
            if (text(lines_, "VATIndicator") == QLatin1String("I")) {
                incl = perUnit(lineDiscount, qty);
                excl = withoutVat(incl, vatRate);
            } else {
                excl = perUnit(lineDiscount, qty);
                incl = withVat(excl, vatRate);
            }
            row.set("Onhand", onhand)
                .set("SalesOrder", onOrder)
                .set("DiscountExcl", excl)
                .set("DiscountIncl", incl)
                .set("NettPriceExcl", number(lines_, "PriceExcl") - excl)
                .set("NettPriceIncl", number(lines_, "PriceIncl") - incl);
        }

        const double sugSell = number(lines_, "SugSell");
        row.set("SuggSellIncl", sugSell).set("SuggSellExcl", sugSell != 0 ? withoutVat(sugSell, vatRate) : 0.0);

        if (serialTrack.trimmed() == QLatin1String("Y") && (!s_.serialsOnlyWithPos17 || pos17)) {
            sdpc_Read_Serials(c_, stockCode, linkCode);
            QString serials;
            int count = 0;
            BrtQuery& sq = gData.vQuery11;
            for (; !sq.Eof(); sq.Next(), ++count)
                serials += (s_.serialLinesPrefixCR ? kCR : QStringLiteral("     ")) + text(sq, "SerialNo");
            row.set("Descriptions", serials);
            if (s_.serialCount) row.set("SerialCount", count);
        }
        row.set("SerialTrack", serialTrack).set("KitPrintPrice", s_.plainKitPrintPrice);
        insertRow(row, c_.tables.DET, "PRTINVDET", s_.routine);

        // Serial rows do not decide whether a kit line gets its components.
        if (s_.serialRows && pos17) sdpc_WriteSerails(c_, docNo, stockCode, linkCode);

        if (stockType == QLatin1String("K") && sdpc_WriteKITLines(c_, docNo, stockCode, storedQty)) writeKitRows(row, storedQty);
    }

    void writeKitRows(const PrtRow& line, double storedQty) {
        BrtQuery& k = gData.vQuery5;
        for (k.First(); !k.Eof(); k.Next()) {
            PrtRow row = line;
            const double kitQty = number(k, "KITQty");
            row.set("KitStockCode", text(k, "KitStockCode"))
                .set("KitLinkCode", text(k, "KitLinkCode"))
                .set("KITDescription1", text(k, "Description1"))
                .set("KITQty", kitQty)
                .set("KITQuantity", storedQty * kitQty)
                .set("KitPrintPrice", text(k, "KitPrintPrice"))
                .set("KitPriceExcl", number(k, "KitPriceExcl"))
                .set("KitPriceIncl", number(k, "KitPriceIncl"));
            insertRow(row, c_.tables.DET, "PRTINVDET", s_.routine);
        }
    }

    // ---- fiscal device ----

    // The signature and BP number of the fiscal device's "RV" payment rows
    // (the last one stays) when a device is attached.
    bool writeFiscalValues() {
        BrtQuery& pay = gData.vQuery3;
        if (gRevmaxActive != QLatin1String("Y") || !pay.Active()) return true;
        const PrtColumn* sig = sdpc_HeaderTable().find(QStringLiteral("Signature"));
        const PrtColumn* bp = sdpc_HeaderTable().find(QStringLiteral("BPNumber"));
        for (pay.First(); !pay.Eof(); pay.Next()) {
            if (text(pay, "PayCode").trimmed() != QLatin1String("RV")) continue;
            sg_AddSQL(QStringLiteral("UPDATE ") + c_.tables.HDR + QStringLiteral(" SET ") + QStringLiteral("[Signature] = ") +
                          sg_Quoted(prt_CutToWidth(*sig, text(pay, "Signature"))) + QLatin1Char(',') +
                          QStringLiteral("[BPNumber] = ") + sg_Quoted(prt_CutToWidth(*bp, text(pay, "BPNumber"))),
                      QStringLiteral("NEW"));
            if (!gData.brt_ExecSQL(1)) {
                sdpc_DropDocumentTables(c_.tables);
                return false;
            }
        }
        return true;
    }

    SdpcCall& c_;
    const WriterShape& s_;
    BrtQuery& hdr_;
    BrtQuery& lines_;
    QString account_;
};

}  // namespace

QString sdpc_DocBarCode(const QString& docNo) { return slp_BarcodeDigits(QStringLiteral("61"), docNo); }

QString sdpc_DocTypeOfTitle(const QString& title) {
    static const struct {
        const char* title;
        const char* type;
    } kTitles[] = {{"Pro-Forma Invoice", "P"}, {"Picking Slip", "K"}, {"Quotation", "Q"}, {"Sales Order", "S"}, {"Receipt", "R"}};
    for (const auto& t : kTitles)
        if (title == QLatin1String(t.title)) return QLatin1String(t.type);
    return QString();
}

bool sdpc_WriteOrderTables(SdpcCall& call) { return TableWriter(call, kWriterA).run(); }

bool sdpc_WriteFormTables(SdpcCall& call) { return TableWriter(call, kWriterB).run(); }

bool sdpc_WriteSerails(const SdpcCall& call, const QString& docNo, const QString& stockCode, const QString& linkCode) {
    if (sdpc_ReportOfDispatchOrPayment(call)) return false;
    QString sql = QStringLiteral("SELECT [SerialNo] FROM STKSerialMst WITH (NOLOCK)") + QStringLiteral(" WHERE [CO] = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch) +
                  QStringLiteral(" AND [StockCode] = ") + sg_Quoted(stockCode) + QStringLiteral(" AND [LinkCode] = ") +
                  sg_Quoted(linkCode);
    if (call.prtTxTp == QLatin1String("POSASL") || call.prtTxTp == QLatin1String("POSCSH"))
        sql += QStringLiteral(" AND [DEBDocNo] = ") + sg_Quoted(docNo);
    else if (call.prtTxTp == QLatin1String("POSART") || call.prtTxTp == QLatin1String("POSCSR"))
        sql += QStringLiteral(" AND [RetnDocNo] = ") + sg_Quoted(docNo);
    BrtQuery& s = gData.vQuery4;
    s.Close();
    s.SetSQL(sql);
    try {
        s.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKSerialMst :-") + kCR + e.message(), kUnit,
                     QStringLiteral("sdpc_WriteSerails"));
        return true;
    }
    if (s.Eof()) return false;
    const BrtQuery& line = gData.vQuery2;
    for (; !s.Eof(); s.Next()) {
        PrtRow row(sdpc_SerialTable());
        row.set("DocNo", docNo)
            .set("LineNo", line.FieldByName(QStringLiteral("LineNo")).AsInteger())
            .set("StockCode", stockCode)
            .set("LinkCode", linkCode)
            .set("PrintCode", linkCode.trimmed().isEmpty() ? stockCode : linkCode)
            .set("Description1", text(line, "Description1"))
            .set("Description2", text(line, "Description2"))
            .set("SerialNo", text(s, "SerialNo"))
            .set("TranDate", text(line, "TranDate"))
            .set("Account", text(line, "Account"))
            .set("Name", text(line, "Name"));
        insertRow(row, call.tables.SER, "PRTINVSER", "sdpc_WriteSerails");
    }
    return true;
}
