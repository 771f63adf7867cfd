#include "printing/SysDocPrintTables.h"

#include "core/BrtQuery.h"
#include "core/SysFuncText.h"
#include "reporting/run/SysTempTables.h"

#include <stdexcept>

namespace {

// The columns in the order the print forms read them.
const PrtColumn kHeaderColumns[] = {
    {"TxTp", 'C', 6, 'D'}, {"SourceBranch", 'C', 10, 'D'}, {"DocNo", 'C', 40, 'D'}, {"Status", 'C', 1, 'D'},
    {"TillNo", 'C', 5, 'D'}, {"TranDate", 'C', 10, 'D'}, {"TranTime", 'C', 10, 'D'}, {"Account", 'C', 10, 'D'},
    {"TradeName", 'C', 50, '-'}, {"Name", 'C', 50, 'D'}, {"Address1", 'C', 50, 'D'}, {"Address2", 'C', 50, 'D'},
    {"Address3", 'C', 50, 'D'}, {"Address4", 'C', 50, 'D'}, {"Telephone", 'C', 50, 'D'}, {"Cellphone", 'C', 50, 'D'},
    {"Email", 'C', 2000, '-'}, {"Fax", 'C', 40, 'D'}, {"Contact", 'C', 40, 'D'}, {"VATNumber", 'C', 20, 'D'},
    {"CORegNo", 'C', 20, '-'}, {"SaleType", 'C', 2, '-'}, {"TermFromValue", 'I', 0, '-'}, {"Salesrep", 'C', 10, 'D'},
    {"SalesrepName", 'C', 50, '-'}, {"SalesrepEmail", 'C', 250, '-'}, {"SalesrepTelephone", 'C', 20, '-'},
    {"Reference", 'C', 40, 'D'}, {"VATIndicator", 'C', 40, 'D'}, {"BaseType", 'C', 6, 'D'}, {"BaseRef", 'C', 20, 'D'},
    {"DOCDiscount", 'F', 0, 'D'}, {"TotalVAT", 'F', 0, 'D'}, {"TotalExcl", 'F', 0, 'D'}, {"TotalIncl", 'F', 0, 'D'},
    {"TotalTaxable", 'F', 0, 'D'}, {"TotalExempt", 'F', 0, 'D'}, {"TotalCostExcl", 'F', 0, 'D'},
    {"TotalCostIncl", 'F', 0, 'D'}, {"TotalDiscount", 'F', 0, 'D'}, {"TotalLineDisc", 'F', 0, 'D'},
    {"Profit", 'F', 0, 'D'}, {"WH", 'C', 5, 'D'}, {"PaymentDate", 'C', 10, 'D'}, {"Details", 'C', 250, 'D'},
    {"Notes", 'C', 250, 'D'}, {"DeliveryMethod", 'C', 10, 'D'}, {"DeliveryDate", 'C', 10, 'D'}, {"Cash", 'F', 0, 'D'},
    {"Cheques", 'F', 0, 'D'}, {"CreditCards", 'F', 0, 'D'}, {"Vouchers", 'F', 0, 'D'}, {"Transfers", 'F', 0, 'D'},
    {"TenderAmount1", 'F', 0, 'D'}, {"TenderAmount2", 'F', 0, 'D'}, {"TenderAmount3", 'F', 0, 'D'},
    {"TenderAmount4", 'F', 0, 'D'}, {"Tendered", 'F', 0, 'D'}, {"TenderChange", 'F', 0, 'D'},
    {"RoundingDown", 'F', 0, 'D'}, {"RoundingUP", 'F', 0, 'D'}, {"UField1", 'C', 50, 'D'}, {"UField2", 'C', 50, 'D'},
    {"UField3", 'C', 255, 'D'}, {"UField4", 'C', 50, 'D'}, {"UnAllocated", 'C', 1, 'D'},
    {"ReturnInvoice", 'C', 15, 'D'}, {"Paid", 'F', 0, 'D'}, {"Balance", 'F', 0, 'D'}, {"RefInv", 'C', 15, 'D'},
    {"DeliveryAddress1", 'C', 50, 'D'}, {"DeliveryAddress2", 'C', 50, 'D'}, {"DeliveryAddress3", 'C', 50, 'D'},
    {"DeliveryAddress4", 'C', 50, 'D'}, {"DCURR", 'F', 0, 'D'}, {"D030", 'F', 0, 'D'}, {"D060", 'F', 0, 'D'},
    {"D090", 'F', 0, 'D'}, {"D120", 'F', 0, 'D'}, {"D150", 'F', 0, 'D'}, {"D180", 'F', 0, 'D'},
    {"DOver", 'F', 0, 'D'}, {"Weight", 'F', 0, 'D'}, {"Cases", 'F', 0, 'D'}, {"Pallets", 'F', 0, 'D'},
    {"RePrint", 'C', 1, '-'}, {"Message", 'C', 2048, '-'}, {"DTODate", 'C', 10, 'D'}, {"DTOTime", 'C', 8, 'D'},
    {"DTOUser", 'C', 10, 'D'}, {"ScanDate", 'C', 10, 'D'}, {"ScanTime", 'C', 8, 'D'}, {"DOCType", 'C', 1, '-'},
    {"RPrt", 'C', 1, '-'}, {"DocBarCode", 'C', 25, '-'}, {"DEBBalance", 'F', 0, '-'}, {"DOCBalance", 'F', 0, '-'},
    {"DOCPaid", 'F', 0, '-'}, {"LicenseNo", 'C', 20, '-'}, {"LicenseExpDate", 'C', 20, '-'},
    {"PrintPrices", 'C', 1, '-'}, {"ExportDoc", 'C', 1, 'D'}, {"ImageSmall", 'P', 0, '-'}, {"ImageSign", 'P', 0, '-'},
    {"Signature", 'C', 500, '-'}, {"BPNumber", 'C', 20, '-'}, {"RegNo", 'C', 20, 'D'}, {"NexilDiscExcl", 'F', 0, 'D'},
    {"NexilDiscIncl", 'F', 0, 'D'}, {"VIPPointsEarned", 'F', 0, '-'}, {"VIPTotalPoints", 'F', 0, '-'},
    {"VIPLevel", 'C', 15, '-'}, {"Solstice", 'C', 255, '-'}, {"AllocatedBal", 'F', 0, '-'},
};
const PrtColumn kLineColumns[] = {
    {"DocNo", 'C', 40, 'D'}, {"LineNo", 'I', 0, 'D'}, {"StockCode", 'C', 25, 'D'}, {"LinkCode", 'C', 25, 'D'},
    {"PrintCode", 'C', 25, '-'}, {"Description1", 'C', 150, 'D'}, {"Description2", 'C', 150, 'D'},
    {"Quantity", 'F', 0, 'D'}, {"QtyBalance", 'F', 0, 'D'}, {"QtyInvoice", 'F', 0, 'D'}, {"QtyReturned", 'F', 0, 'D'},
    {"Price", 'F', 0, 'D'}, {"PriceExcl", 'F', 0, 'D'}, {"PriceIncl", 'F', 0, 'D'}, {"DiscountType", 'C', 1, 'D'},
    {"DiscountValue", 'F', 0, 'D'}, {"DiscountExcl", 'F', 0, '-'}, {"DiscountIncl", 'F', 0, '-'},
    {"NettPriceExcl", 'F', 0, '-'}, {"NettPriceIncl", 'F', 0, '-'}, {"LineDiscount", 'F', 0, 'D'},
    {"LineVAT", 'F', 0, 'D'}, {"LineTotal", 'F', 0, 'D'}, {"LineTotalExcl", 'F', 0, 'D'},
    {"LineTotalIncl", 'F', 0, 'D'}, {"LinkQty", 'F', 0, 'D'}, {"VATRate", 'F', 0, 'D'}, {"WH", 'C', 5, 'D'},
    {"Salesrep", 'C', 10, 'D'}, {"SalesrepName", 'C', 50, '-'}, {"Units", 'I', 0, 'D'}, {"Weight", 'F', 0, 'D'},
    {"Text1", 'C', 50, 'D'}, {"Text2", 'C', 50, 'D'}, {"Promotion", 'C', 1, 'D'}, {"Category0", 'C', 10, 'D'},
    {"Category1", 'C', 10, 'D'}, {"Category2", 'C', 10, 'D'}, {"Category3", 'C', 10, 'D'},
    {"Category4", 'C', 10, 'D'}, {"PackSize", 'C', 10, 'D'}, {"Cases", 'F', 0, 'D'}, {"Palettes", 'F', 0, 'D'},
    {"Onhand", 'F', 0, '-'}, {"TileItem", 'C', 1, 'D'}, {"SQMBox", 'F', 0, 'D'}, {"NoOfBox", 'I', 0, 'D'},
    {"Descriptions", 'X', 0, '-'}, {"SerialCount", 'I', 0, '-'}, {"Barcode", 'C', 25, 'D'},
    {"StockType", 'C', 1, 'D'}, {"BinLocation", 'C', 20, 'D'}, {"SuppCode", 'C', 50, 'D'}, {"Picker", 'C', 10, 'D'},
    {"PickerName", 'C', 50, 'D'}, {"FabricItem", 'C', 1, 'D'}, {"SizeItem", 'C', 1, 'D'}, {"SizeCode", 'C', 20, 'D'},
    {"ImageLine", 'P', 0, '-'}, {"SerialTrack", 'C', 40, '-'}, {"SuggSellExcl", 'F', 0, '-'},
    {"SuggSellIncl", 'F', 0, '-'}, {"SalesOrder", 'F', 0, '-'}, {"NexilDiscExcl", 'F', 0, 'D'},
    {"NexilDiscIncl", 'F', 0, 'D'}, {"BasePriceExcl", 'F', 0, '-'}, {"BasePriceIncl", 'F', 0, '-'},
    {"LineNotes", 'X', 0, 'D'}, {"KitStockCode", 'C', 25, '-'}, {"KitLinkCode", 'C', 25, '-'},
    {"KITDescription1", 'C', 150, '-'}, {"KITQty", 'F', 0, '-'}, {"KITQuantity", 'F', 0, '-'},
    {"KitPrintPrice", 'C', 1, '-'}, {"KitPriceExcl", 'F', 0, '-'}, {"KitPriceIncl", 'F', 0, '-'},
};
const PrtColumn kSerialColumns[] = {
    {"DocNo", 'C', 40, '-'}, {"LineNo", 'I', 0, '-'}, {"StockCode", 'C', 25, '-'}, {"LinkCode", 'C', 25, '-'},
    {"PrintCode", 'C', 25, '-'}, {"Description1", 'C', 150, '-'}, {"Description2", 'C', 150, '-'},
    {"SerialNo", 'C', 50, '-'}, {"TranDate", 'C', 10, '-'}, {"Account", 'C', 50, '-'}, {"Name", 'C', 100, '-'},
};
const PrtColumn kKitColumns[] = {
    {"DocNo", 'C', 40, '-'}, {"LineNo", 'I', 0, '-'}, {"PrintCode", 'C', 25, '-'}, {"KitStockCode", 'C', 25, '-'},
    {"KitLinkCode", 'C', 25, '-'}, {"KITDescription1", 'C', 150, '-'}, {"KITQty", 'F', 0, '-'},
    {"Quantity", 'F', 0, '-'}, {"KitPrintPrice", 'C', 1, '-'}, {"KitPriceExcl", 'F', 0, '-'},
    {"KitPriceIncl", 'F', 0, '-'},
};
const PrtColumn kVoucherColumns[] = {
    {"VoucherBranch", 'C', 10, 'D'}, {"VoucherNo", 'C', 20, 'D'}, {"VoucherType", 'C', 5, 'D'},
    {"DateCreated", 'C', 10, 'D'}, {"VoucherExpDate", 'C', 10, 'D'}, {"Amount", 'F', 0, 'D'},
    {"Account", 'C', 10, 'D'}, {"Name", 'C', 50, 'D'}, {"Address1", 'C', 50, 'D'}, {"Address2", 'C', 50, 'D'},
    {"Address3", 'C', 50, 'D'}, {"Address4", 'C', 50, 'D'}, {"Phone", 'C', 20, 'D'}, {"IDNo", 'C', 20, 'D'},
    {"ReferenceNo", 'C', 30, 'D'}, {"Description", 'C', 50, 'D'}, {"TillNo", 'C', 40, 'D'},
    {"ImageSmall", 'P', 0, '-'},
};

// The serial-number sheet: the serial numbers of a whole till document, as
// long a text as the item's serial number is.
const PrtColumn kSerialSheetColumns[] = {
    {"DocNo", 'C', 40, '-'}, {"LineNo", 'I', 0, '-'}, {"StockCode", 'C', 25, '-'}, {"LinkCode", 'C', 25, '-'},
    {"PrintCode", 'C', 25, '-'}, {"Description1", 'C', 150, '-'}, {"Description2", 'C', 150, '-'},
    {"SerialNo", 'X', 0, '-'}, {"TranDate", 'C', 10, '-'}, {"Account", 'C', 50, '-'}, {"Name", 'C', 100, '-'},
};

const PrtTable kHeader{"PRTINVHDR", kHeaderColumns};
const PrtTable kLines{"PRTINVDET", kLineColumns};
const PrtTable kSerials{"PRTINVSER", kSerialColumns};
const PrtTable kSerialSheet{"PRTINVSER", kSerialSheetColumns};
const PrtTable kKits{"PRTINVKIT", kKitColumns};
const PrtTable kVouchers{"PRTVOUCHERS", kVoucherColumns};

bool create(const PrtTable& t, const QString& name) {
    stt_BeginTable(name);
    for (const PrtColumn& c : t.columns) stt_AddColumn(QLatin1String(c.name), QString(QLatin1Char(c.type)), c.length);
    return stt_CreateTable();
}

}  // namespace

const PrtColumn* PrtTable::find(const QString& name) const {
    for (const PrtColumn& c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const PrtTable& sdpc_HeaderTable() { return kHeader; }
const PrtTable& sdpc_LineTable() { return kLines; }
const PrtTable& sdpc_SerialTable() { return kSerials; }
const PrtTable& sdpc_SerialSheetTable() { return kSerialSheet; }
const PrtTable& sdpc_KitTable() { return kKits; }
const PrtTable& sdpc_VoucherTable() { return kVouchers; }

SdpcTables sdpc_MakeTableNames() {
    return {sg_TempTableName(QStringLiteral("PRTINVHDR")), sg_TempTableName(QStringLiteral("PRTINVDET")),
            sg_TempTableName(QStringLiteral("PRTINVPAY")), sg_TempTableName(QStringLiteral("PRTINVKIT")),
            sg_TempTableName(QStringLiteral("PRTINVSER")), sg_TempTableName(QStringLiteral("PRTVOUCHERS"))};
}

bool sdpc_CreateTempTables(const SdpcTables& t) {
    return create(kHeader, t.HDR) && create(kLines, t.DET) && create(kSerials, t.SER) && create(kKits, t.KIT);
}

bool sdpc_CreateVoucherTable(const SdpcTables& t) { return create(kVouchers, t.VOUCHERS); }

bool sdpc_CreateSerialSheetTable(const SdpcTables& t) { return create(kSerialSheet, t.SER); }

void sdpc_DropDocumentTables(const SdpcTables& t) {
    for (const QString* name : {&t.HDR, &t.DET, &t.SER, &t.KIT})
        if (!name->isEmpty()) stt_DropTable(*name);
}

void sdpc_DropAllTables(const SdpcTables& t) {
    for (const QString* name : {&t.HDR, &t.DET, &t.PAY, &t.KIT, &t.SER, &t.VOUCHERS})
        if (!name->isEmpty()) stt_DropTable(*name);
}

QString prt_CutToWidth(const PrtColumn& column, const QString& text) {
    return column.type == 'C' && text.size() > column.length ? text.left(column.length) : text;
}

PrtRow::PrtRow(const PrtTable& table) : table_(table) {
    values_.reserve(table.columns.size());
    // What a column holds when the writer gives it nothing: texts blank
    // (the C columns have no default), numbers 0, pictures null.
    for (const PrtColumn& c : table.columns) {
        switch (c.type) {
        case 'F': values_.emplace_back(0.0); break;
        case 'I': values_.emplace_back(0); break;
        case 'P': values_.emplace_back(); break;
        default: values_.emplace_back(QString()); break;
        }
    }
}

int PrtRow::index(const char* column) const {
    for (size_t i = 0; i < table_.columns.size(); ++i)
        if (qstricmp(table_.columns[i].name, column) == 0) return int(i);
    throw std::logic_error(std::string(table_.base) + " has no column " + column);
}

PrtRow& PrtRow::set(const char* column, const QString& text) {
    const int i = index(column);
    const PrtColumn& c = table_.columns[size_t(i)];
    switch (c.type) {
    case 'F': values_[size_t(i)] = sg_TextToFloat(text); break;
    case 'I': values_[size_t(i)] = text.trimmed().toInt(); break;
    case 'P': throw std::logic_error(std::string(table_.base) + "." + column + " is a picture");
    default: values_[size_t(i)] = prt_CutToWidth(c, text); break;
    }
    return *this;
}

PrtRow& PrtRow::set(const char* column, double value) {
    const int i = index(column);
    const PrtColumn& c = table_.columns[size_t(i)];
    if (c.type == 'I') values_[size_t(i)] = int(value);
    else if (c.type == 'F') values_[size_t(i)] = value;
    else throw std::logic_error(std::string(table_.base) + "." + column + " is not a number");
    return *this;
}

PrtRow& PrtRow::set(const char* column, int value) { return set(column, double(value)); }

PrtRow& PrtRow::setPicture(const char* column, const QByteArray* picture) {
    const int i = index(column);
    if (table_.columns[size_t(i)].type != 'P')
        throw std::logic_error(std::string(table_.base) + "." + column + " is not a picture");
    values_[size_t(i)] = picture ? QVariant(*picture) : QVariant();
    return *this;
}

PrtRow& PrtRow::copyFrom(const BrtQuery& document) {
    for (size_t i = 0; i < table_.columns.size(); ++i) {
        const PrtColumn& c = table_.columns[i];
        if (c.source != 'D') continue;
        const BrtField f = document.FieldByName(QLatin1String(c.name));
        switch (c.type) {
        case 'F': values_[i] = f.AsFloat(); break;
        case 'I': values_[i] = f.AsInteger(); break;
        default: values_[i] = prt_CutToWidth(c, f.AsString()); break;
        }
    }
    return *this;
}

QVariant PrtRow::value(const char* column) const { return values_[size_t(index(column))]; }

void PrtRow::insert(BrtQuery& q, const QString& tableName) const {
    QStringList names, params;
    for (const PrtColumn& c : table_.columns) {
        names << QLatin1Char('[') + QLatin1String(c.name) + QLatin1Char(']');
        params << QLatin1Char(':') + QLatin1String(c.name);
    }
    q.Close();
    q.ClearParams();
    q.SetSQL(QStringLiteral("INSERT INTO ") + tableName + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
             QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (size_t i = 0; i < table_.columns.size(); ++i) q.SetParam(QLatin1String(table_.columns[i].name), values_[i]);
    q.ExecSQL();
}
