-- Company database: what the document prints read beside the till
-- documents: the documents' remaining header and line columns, the order
-- documents (sales orders, quotations, pro-forma invoices), dispatch and
-- delivery notes, vouchers, till payouts and refunds, captured signatures,
-- the item's long description and suggested selling price, the return side
-- of serial numbers, and what the prints read of the debtors and orders
-- beside the debtor module's own columns (run after the debtor schema).

ALTER TABLE DOCHeader ADD
    Telephone nvarchar(40) NOT NULL DEFAULT '',
    Fax nvarchar(40) NOT NULL DEFAULT '',
    Contact nvarchar(40) NOT NULL DEFAULT '',
    TotalCostIncl float NOT NULL DEFAULT 0,
    WH nvarchar(5) NOT NULL DEFAULT '',
    Details nvarchar(500) NOT NULL DEFAULT '',
    DeliveryMethod nvarchar(10) NOT NULL DEFAULT '',
    DeliveryDate nvarchar(10) NOT NULL DEFAULT '',
    UField1 nvarchar(50) NOT NULL DEFAULT '',
    UField2 nvarchar(50) NOT NULL DEFAULT '',
    UnAllocated nvarchar(1) NOT NULL DEFAULT 'N',
    ReturnInvoice nvarchar(15) NOT NULL DEFAULT '',
    Paid float NOT NULL DEFAULT 0,
    Balance float NOT NULL DEFAULT 0,
    RefInv nvarchar(15) NOT NULL DEFAULT '',
    DCURR float NOT NULL DEFAULT 0,
    D030 float NOT NULL DEFAULT 0,
    D060 float NOT NULL DEFAULT 0,
    D090 float NOT NULL DEFAULT 0,
    D120 float NOT NULL DEFAULT 0,
    D150 float NOT NULL DEFAULT 0,
    D180 float NOT NULL DEFAULT 0,
    DOver float NOT NULL DEFAULT 0,
    Cases float NOT NULL DEFAULT 0,
    Pallets float NOT NULL DEFAULT 0,
    ScanDate nvarchar(10) NOT NULL DEFAULT '',
    ScanTime nvarchar(8) NOT NULL DEFAULT '',
    ExportDoc nvarchar(1) NOT NULL DEFAULT 'N',
    RegNo nvarchar(20) NOT NULL DEFAULT '',
    NexilDiscExcl float NOT NULL DEFAULT 0,
    NexilDiscIncl float NOT NULL DEFAULT 0,
    MANDiscount float NOT NULL DEFAULT 0,
    MANProfit float NOT NULL DEFAULT 0;

-- TranDate comes with the purchasing schema.
ALTER TABLE DOCDetails ADD
    Account nvarchar(20) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    QtyBalance float NOT NULL DEFAULT 0,
    QtyInvoice float NOT NULL DEFAULT 0,
    QtyReturned float NOT NULL DEFAULT 0,
    LineTotal float NOT NULL DEFAULT 0,
    LinkQty float NOT NULL DEFAULT 0,
    WH nvarchar(5) NOT NULL DEFAULT '',
    Units int NOT NULL DEFAULT 1,
    Category0 nvarchar(10) NOT NULL DEFAULT '',
    Cases float NOT NULL DEFAULT 0,
    Palettes float NOT NULL DEFAULT 0,
    SQMBox float NOT NULL DEFAULT 0,
    FabricItem nvarchar(1) NOT NULL DEFAULT 'N',
    SizeItem nvarchar(1) NOT NULL DEFAULT 'N',
    SizeCode nvarchar(20) NOT NULL DEFAULT '',
    NexilDiscExcl float NOT NULL DEFAULT 0,
    NexilDiscIncl float NOT NULL DEFAULT 0,
    LineNotes nvarchar(max) NOT NULL DEFAULT '';

-- The fiscal device's signature of a payment row ("RV").
ALTER TABLE DOCPayments ADD
    Signature nvarchar(500) NOT NULL DEFAULT '',
    BPNumber nvarchar(20) NOT NULL DEFAULT '';

ALTER TABLE STKMaster ADD
    Descriptions nvarchar(250) NOT NULL DEFAULT '',
    SugSell float NOT NULL DEFAULT 0;

ALTER TABLE STKKitMaster ADD KitPriceExcl float NOT NULL DEFAULT 0;

-- A serial number's sale (Deb...) and its return (Retn...).
ALTER TABLE STKSerialMst ADD
    DEBDocLineNo int NOT NULL DEFAULT 0,
    DebDocDate nvarchar(10) NOT NULL DEFAULT '',
    DebName nvarchar(100) NOT NULL DEFAULT '',
    RetnDate nvarchar(10) NOT NULL DEFAULT '',
    RetnAccount nvarchar(10) NOT NULL DEFAULT '',
    RetnDocNo nvarchar(15) NOT NULL DEFAULT '',
    RetnTxTp nvarchar(6) NOT NULL DEFAULT '';

-- What the prints read of the sales orders ("DEBSOR"), quotations
-- ("DEBQOT") and pro-forma invoices ("DEBPRO") and their lines.
ALTER TABLE ORDHeader ADD
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    TranTime nvarchar(8) NOT NULL DEFAULT '',
    Address1 nvarchar(40) NOT NULL DEFAULT '',
    Address2 nvarchar(40) NOT NULL DEFAULT '',
    Address3 nvarchar(40) NOT NULL DEFAULT '',
    Address4 nvarchar(40) NOT NULL DEFAULT '',
    Telephone nvarchar(40) NOT NULL DEFAULT '',
    CellPhone nvarchar(40) NOT NULL DEFAULT '',
    Fax nvarchar(40) NOT NULL DEFAULT '',
    Contact nvarchar(40) NOT NULL DEFAULT '',
    VATNumber nvarchar(20) NOT NULL DEFAULT '',
    Reference nvarchar(20) NOT NULL DEFAULT '',
    VATIndicator nvarchar(1) NOT NULL DEFAULT 'Y',
    BaseType nvarchar(6) NOT NULL DEFAULT '',
    BaseRef nvarchar(20) NOT NULL DEFAULT '',
    TotalVAT float NOT NULL DEFAULT 0,
    TotalTaxable float NOT NULL DEFAULT 0,
    TotalExempt float NOT NULL DEFAULT 0,
    TotalCostIncl float NOT NULL DEFAULT 0,
    TotalDiscount float NOT NULL DEFAULT 0,
    TotalLineDisc float NOT NULL DEFAULT 0,
    Profit float NOT NULL DEFAULT 0,
    WH nvarchar(5) NOT NULL DEFAULT '',
    PaymentDate nvarchar(10) NOT NULL DEFAULT '',
    Details nvarchar(500) NOT NULL DEFAULT '',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    DeliveryMethod nvarchar(10) NOT NULL DEFAULT '',
    DeliveryDate nvarchar(10) NOT NULL DEFAULT '',
    Cash float NOT NULL DEFAULT 0,
    Cheques float NOT NULL DEFAULT 0,
    CreditCards float NOT NULL DEFAULT 0,
    Vouchers float NOT NULL DEFAULT 0,
    Transfers float NOT NULL DEFAULT 0,
    TenderAmount1 float NOT NULL DEFAULT 0,
    TenderAmount2 float NOT NULL DEFAULT 0,
    TenderAmount3 float NOT NULL DEFAULT 0,
    TenderAmount4 float NOT NULL DEFAULT 0,
    Tendered float NOT NULL DEFAULT 0,
    TenderChange float NOT NULL DEFAULT 0,
    RoundingDown float NOT NULL DEFAULT 0,
    RoundingUp float NOT NULL DEFAULT 0,
    UField1 nvarchar(50) NOT NULL DEFAULT '',
    UField2 nvarchar(50) NOT NULL DEFAULT '',
    UField3 nvarchar(250) NOT NULL DEFAULT '',
    UField4 nvarchar(250) NOT NULL DEFAULT '',
    LoyaltyPnts int NOT NULL DEFAULT 0,
    UnAllocated nvarchar(1) NOT NULL DEFAULT 'N',
    ReturnInvoice nvarchar(15) NOT NULL DEFAULT '',
    Paid float NOT NULL DEFAULT 0,
    Balance float NOT NULL DEFAULT 0,
    RefInv nvarchar(15) NOT NULL DEFAULT '',
    DeliveryAddress1 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress2 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress3 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress4 nvarchar(40) NOT NULL DEFAULT '',
    DCURR float NOT NULL DEFAULT 0,
    D030 float NOT NULL DEFAULT 0,
    D060 float NOT NULL DEFAULT 0,
    D090 float NOT NULL DEFAULT 0,
    D120 float NOT NULL DEFAULT 0,
    D150 float NOT NULL DEFAULT 0,
    D180 float NOT NULL DEFAULT 0,
    DOver float NOT NULL DEFAULT 0,
    Weight float NOT NULL DEFAULT 0,
    Cases float NOT NULL DEFAULT 0,
    Pallets float NOT NULL DEFAULT 0,
    MANDiscount float NOT NULL DEFAULT 0,
    MANVAT float NOT NULL DEFAULT 0,
    MANTotal float NOT NULL DEFAULT 0,
    MANProfit float NOT NULL DEFAULT 0,
    FinalTotal float NOT NULL DEFAULT 0,
    ScanDate nvarchar(10) NOT NULL DEFAULT '',
    ScanTime nvarchar(8) NOT NULL DEFAULT '',
    ExportDoc nvarchar(1) NOT NULL DEFAULT 'N',
    RegNo nvarchar(20) NOT NULL DEFAULT '',
    NexilDiscExcl float NOT NULL DEFAULT 0,
    NexilDiscIncl float NOT NULL DEFAULT 0,
    DTOMacID nvarchar(20) NOT NULL DEFAULT '';
CREATE UNIQUE INDEX ORDHeader_idx01 ON ORDHeader (CO, Branch, TxTp, DocNo);

ALTER TABLE OrdDetails ADD
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(20) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    StockType nvarchar(1) NOT NULL DEFAULT 'N',
    Description2 nvarchar(150) NOT NULL DEFAULT '',
    PackSize nvarchar(10) NOT NULL DEFAULT '',
    QtyBalance float NOT NULL DEFAULT 0,
    QtyInvoice float NOT NULL DEFAULT 0,
    QtyReturned float NOT NULL DEFAULT 0,
    PriceIncl float NOT NULL DEFAULT 0,
    BasePrice float NOT NULL DEFAULT 0,
    DiscountType nvarchar(1) NOT NULL DEFAULT '',
    LineDiscount float NOT NULL DEFAULT 0,
    VATIndicator nvarchar(1) NOT NULL DEFAULT 'I',
    VATRate float NOT NULL DEFAULT 0,
    LineVAT float NOT NULL DEFAULT 0,
    LineTotal float NOT NULL DEFAULT 0,
    LineTotalIncl float NOT NULL DEFAULT 0,
    LinkQty float NOT NULL DEFAULT 0,
    WH nvarchar(5) NOT NULL DEFAULT '',
    Salesrep nvarchar(10) NOT NULL DEFAULT '',
    Units int NOT NULL DEFAULT 1,
    Weight float NOT NULL DEFAULT 0,
    Text1 nvarchar(40) NOT NULL DEFAULT '',
    Text2 nvarchar(40) NOT NULL DEFAULT '',
    Promotion nvarchar(1) NOT NULL DEFAULT 'N',
    Category0 nvarchar(10) NOT NULL DEFAULT '',
    Cases float NOT NULL DEFAULT 0,
    Palettes float NOT NULL DEFAULT 0,
    SQMBox float NOT NULL DEFAULT 0,
    NoOfBox int NOT NULL DEFAULT 0,
    Barcode nvarchar(25) NOT NULL DEFAULT '',
    FabricItem nvarchar(1) NOT NULL DEFAULT 'N',
    SizeItem nvarchar(1) NOT NULL DEFAULT 'N',
    SizeCode nvarchar(20) NOT NULL DEFAULT '',
    NexilDiscExcl float NOT NULL DEFAULT 0,
    NexilDiscIncl float NOT NULL DEFAULT 0,
    LineNotes nvarchar(max) NOT NULL DEFAULT '';
CREATE INDEX OrdDetails_idx01 ON OrdDetails (CO, Branch, TxTp, DocNo);

-- The signature a customer gave on the till's signature pad.
CREATE TABLE DOCSignatures (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    SignImage varbinary(max) NULL,
    CONSTRAINT DOCSignatures_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DOCSignatures_idx01 ON DOCSignatures (CO, Branch, TxTp, DocNo);

-- Dispatch notes ("DEBDSP") and delivery orders ("DEBDEL") of the debtor
-- branch.
CREATE TABLE DEBDispHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DispatchNo nvarchar(15) NOT NULL DEFAULT '',
    DispatchDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    InvTxTp nvarchar(6) NOT NULL DEFAULT '',
    InvDocNo nvarchar(15) NOT NULL DEFAULT '',
    DeliveryAddress1 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress2 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress3 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress4 nvarchar(40) NOT NULL DEFAULT '',
    Driver nvarchar(50) NOT NULL DEFAULT '',
    Vehicle nvarchar(20) NOT NULL DEFAULT '',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT DEBDispHdr_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX DEBDispHdr_idx01 ON DEBDispHdr (CO, Branch, Account, DispatchNo);

CREATE TABLE DEBDispDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    DispatchNo nvarchar(15) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    QtyOrdered float NOT NULL DEFAULT 0,
    QtyDispatched float NOT NULL DEFAULT 0,
    WH nvarchar(5) NOT NULL DEFAULT '',
    CONSTRAINT DEBDispDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DEBDispDet_idx01 ON DEBDispDet (CO, Branch, Account, DispatchNo);

-- Vouchers sold or issued at a till ("D": a foreign-currency change voucher).
CREATE TABLE POSVouchers (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    VoucherBranch nvarchar(10) NOT NULL DEFAULT '',
    VoucherNo nvarchar(20) NOT NULL DEFAULT '',
    VoucherType nvarchar(5) NOT NULL DEFAULT '',
    DateCreated nvarchar(10) NOT NULL DEFAULT '',
    VoucherExpDate nvarchar(10) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    Address1 nvarchar(50) NOT NULL DEFAULT '',
    Address2 nvarchar(50) NOT NULL DEFAULT '',
    Address3 nvarchar(50) NOT NULL DEFAULT '',
    Address4 nvarchar(50) NOT NULL DEFAULT '',
    Phone nvarchar(20) NOT NULL DEFAULT '',
    IDNo nvarchar(20) NOT NULL DEFAULT '',
    ReferenceNo nvarchar(30) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    TillNo nvarchar(40) NOT NULL DEFAULT '',
    CCYCode nvarchar(5) NOT NULL DEFAULT '',
    CCYAmount float NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    DocTxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    VoucherKey nvarchar(20) NOT NULL DEFAULT '',
    ExternalNo nvarchar(1) NOT NULL DEFAULT '',
    CCYRate float NOT NULL DEFAULT 0,
    CONSTRAINT POSVouchers_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX POSVouchers_idx01 ON POSVouchers (CO, VoucherBranch, VoucherNo);

-- Money paid out of a till: disbursements ("POSDBP"), replenishments
-- ("POSDSR") and cash refunds to debtors (payout code "DEBRFN" of a "POSCOP"
-- document, to the ledger account "DEBPAY").
CREATE TABLE POSPayouts (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    PayDate nvarchar(10) NOT NULL DEFAULT '',
    PayTime nvarchar(8) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    PayoutCode nvarchar(6) NOT NULL DEFAULT '',
    GLAcNo nvarchar(20) NOT NULL DEFAULT '',
    SAPGLAcNo nvarchar(20) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    Details nvarchar(100) NOT NULL DEFAULT '',
    Reference nvarchar(30) NOT NULL DEFAULT '',
    Authorised nvarchar(10) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSPayouts_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSPayouts_idx01 ON POSPayouts (CO, Branch, TxTp, DocNo);

-- What a document print reads of the debtor beside the debtor module's
-- columns: the VAT and company registration numbers and the liquor
-- licence as the documents print them, and which contacts receive
-- invoices.
ALTER TABLE DEBMaster ADD
    VATNumber nvarchar(20) NOT NULL DEFAULT '',
    CORegNo nvarchar(20) NOT NULL DEFAULT '',
    LicenseNo nvarchar(20) NOT NULL DEFAULT '',
    LicenseExpDate nvarchar(20) NOT NULL DEFAULT '';
ALTER TABLE DEBContacts ADD MailInv nvarchar(1) NOT NULL DEFAULT 'N';

-- Print forms: a transaction type's default form per branch (blank: every
-- branch), a user's own choice, the forms with their report and printer,
-- and the texts printed at the foot of documents.
CREATE TABLE SYSDefForms (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    FormCode nvarchar(20) NOT NULL DEFAULT '',
    PrtCopies int NOT NULL DEFAULT 1,
    PrtMsgModCode nvarchar(5) NOT NULL DEFAULT '',
    PrtMsgCode nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT SYSDefForms_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSDefForms_idx01 ON SYSDefForms (CO, TxTp, Branch);

CREATE TABLE SysUserForms (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(10) NOT NULL DEFAULT '',
    FormCode nvarchar(20) NOT NULL DEFAULT '',
    PrtCopies int NOT NULL DEFAULT 1,
    PrtMsgModCode nvarchar(5) NOT NULL DEFAULT '',
    PrtMsgCode nvarchar(10) NOT NULL DEFAULT '',
    PrinterName nvarchar(100) NOT NULL DEFAULT '',
    CONSTRAINT SysUserForms_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SysUserForms_idx01 ON SysUserForms (CO, UserCode, TxTp);

CREATE TABLE SYSForms (
    RecID int IDENTITY(1,1) NOT NULL,
    FormCode nvarchar(20) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    ReportName nvarchar(20) NOT NULL DEFAULT '',
    DefaultPrinter nvarchar(100) NOT NULL DEFAULT '',
    DirectPrint nvarchar(1) NOT NULL DEFAULT 'N',
    MsgModCode nvarchar(5) NOT NULL DEFAULT '',
    MsgMod nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT SYSForms_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SYSForms_idx01 ON SYSForms (FormCode);

CREATE TABLE SYSMessage (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    MsgCode nvarchar(10) NOT NULL DEFAULT '',
    MSGTEXT nvarchar(2048) NOT NULL DEFAULT '',
    CONSTRAINT SYSMessage_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSMessage_idx01 ON SYSMessage (CO, Branch, ModCode, MsgCode);
