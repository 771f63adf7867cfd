-- Company database: debtors. The debtor master with its classifications
-- (areas, regions, routes, categories, CRM managers), contacts, ledger
-- transactions with their allocation lines, the aged balances per period,
-- post-dated cheques, what the debtor reports read of the sales documents
-- and the orders, the audit options of the debtor module, loyalty members, and the
-- transaction-SMS templates with their recipients and one-time-PIN rows.

CREATE TABLE DEBMaster (
    SUITE COLUMNS NOT NULL DEFAULT (Status 'O', AccountType 'BF', SaleType 'A', PreAuthInd 'N', TermFromValue 30, TermFromType 'D', TermFrom 'I', MonthEnd 'N', CommsMthd 'M', VIP 'N', InHouse 'N', BEESInd 'N'),
    PostPostCode nvarchar(10) NOT NULL DEFAULT '',
    BankBranch nvarchar(50) NOT NULL DEFAULT '',
    VATNo nvarchar(20) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX DEBMaster_idx01 ON DEBMaster (CO, Branch, Account);

CREATE TABLE DEBContacts (
    SUITE COLUMNS NOT NULL DEFAULT (Status 'A', SMSTxans 'N', SMSOTP 'N', MailStmt 'N', MailInv 'N'),
    WhatsAppStmt nvarchar(1) NOT NULL DEFAULT 'N',
    WhatsAppTxans nvarchar(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX DEBContacts_idx01 ON DEBContacts (CO, Branch, Account, PrtySeq);

-- Amount and Balance are unsigned; DrCr says the side.
CREATE TABLE DEBTxan (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    Reference nvarchar(30) NOT NULL DEFAULT '',
    Details nvarchar(50) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'D',
    Amount float NOT NULL DEFAULT 0,
    Discount float NOT NULL DEFAULT 0,
    PaidAmount float NOT NULL DEFAULT 0,
    Balance float NOT NULL DEFAULT 0,
    GLACCNO nvarchar(20) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    SubAccount nvarchar(10) NOT NULL DEFAULT '',
    TxNo int NOT NULL DEFAULT 0,
    VATCode nvarchar(2) NOT NULL DEFAULT '',
    VATRate float NOT NULL DEFAULT 0,
    VATAmount float NOT NULL DEFAULT 0,
    DiscVATAmount float NOT NULL DEFAULT 0,
    PaymentDue nvarchar(10) NOT NULL DEFAULT '',
    PaymentMethod nvarchar(10) NOT NULL DEFAULT '',
    PaymentRef nvarchar(30) NOT NULL DEFAULT '',
    PaymentStatus nvarchar(1) NOT NULL DEFAULT '',
    PaymentDate nvarchar(10) NOT NULL DEFAULT '',
    GLTrace int NOT NULL DEFAULT 0,
    DCURR float NOT NULL DEFAULT 0,
    D030 float NOT NULL DEFAULT 0,
    D060 float NOT NULL DEFAULT 0,
    D090 float NOT NULL DEFAULT 0,
    D120 float NOT NULL DEFAULT 0,
    D150 float NOT NULL DEFAULT 0,
    D180 float NOT NULL DEFAULT 0,
    DOver float NOT NULL DEFAULT 0,
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    BaseDocType nvarchar(6) NOT NULL DEFAULT '',
    BaseDocNo nvarchar(20) NOT NULL DEFAULT '',
    BaseDocDate nvarchar(10) NOT NULL DEFAULT '',
    PreviousPost nvarchar(20) NOT NULL DEFAULT '',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    CONSTRAINT DEBTxan_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DEBTxan_idx01 ON DEBTxan (CO, Branch, Account, AP);
CREATE INDEX DEBTxan_idx02 ON DEBTxan (CO, Branch, Account, TxTp, DocNo);

-- Allocation lines: a line of document (TxTp, DocNo) settles part of the
-- source document (SourceTxTp, SourceDocNo) of the same account. Each
-- allocation is written twice, once under either document as source; a
-- line carries the side (DrCr) of its own document.
CREATE TABLE DEBTxanDetail (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    SourceTxTp nvarchar(6) NOT NULL DEFAULT '',
    SourceDocNo nvarchar(20) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    AllocDate nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    Reference nvarchar(30) NOT NULL DEFAULT '',
    Details nvarchar(50) NOT NULL DEFAULT '',
    VATAmount float NOT NULL DEFAULT 0,
    Discount float NOT NULL DEFAULT 0,
    DiscVATAmount float NOT NULL DEFAULT 0,
    AllocAmount float NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT '',
    GLTrace int NOT NULL DEFAULT 0,
    DocDate nvarchar(10) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT DEBTxanDetail_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DEBTxanDetail_idx01 ON DEBTxanDetail (CO, Branch, Account, SourceTxTp, SourceDocNo);
CREATE INDEX DEBTxanDetail_idx02 ON DEBTxanDetail (CO, Branch, Account, TxTp, DocNo);

-- The allocation lines of an open item as the open-item statement reads
-- them: under the open item (SourceTxTp, SourceDocNo) each document
-- (TxTp, DocNo, TxNo) that settled part of it, its date, text, side and
-- the amount allocated.
CREATE TABLE DEBTxanDetails (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    SourceDocNo nvarchar(20) NOT NULL DEFAULT '',
    SourceTxTp nvarchar(6) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    TxNo int NOT NULL DEFAULT 0,
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    DocDate nvarchar(10) NOT NULL DEFAULT '',
    Details nvarchar(50) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT '',
    DocAmount float NOT NULL DEFAULT 0,
    CONSTRAINT DEBTxanDetails_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DEBTxanDetails_idx01 ON DEBTxanDetails (CO, Branch, Account, SourceDocNo);

CREATE TABLE DEBBalance (
    SUITE COLUMNS NOT NULL DEFAULT (DebtorType 'D'),
    BCurr float NOT NULL DEFAULT 0,
    B030 float NOT NULL DEFAULT 0,
    B060 float NOT NULL DEFAULT 0,
    B090 float NOT NULL DEFAULT 0,
    B120 float NOT NULL DEFAULT 0,
    B150 float NOT NULL DEFAULT 0,
    B180 float NOT NULL DEFAULT 0,
    BOver float NOT NULL DEFAULT 0
);
CREATE INDEX DEBBalance_idx01 ON DEBBalance (CO, Branch, Account, AP);

CREATE TABLE DEBArea (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Area nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT DEBArea_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE DEBRegion (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Region nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT DEBRegion_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE DEBRoute (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Route nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT DEBRoute_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE DEBCategory2 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category2 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT DEBCategory2_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE DEBCRMMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    CRMCode nvarchar(10) NOT NULL DEFAULT '',
    CRMName nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT DEBCRMMaster_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE DEBPDC (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    BRANCH nvarchar(10) NOT NULL DEFAULT '',
    ACCOUNT nvarchar(10) NOT NULL DEFAULT '',
    TRANDATE nvarchar(10) NOT NULL DEFAULT '',
    DUEDATE nvarchar(10) NOT NULL DEFAULT '',
    CHEQUENO nvarchar(20) NOT NULL DEFAULT '',
    AMOUNT float NOT NULL DEFAULT 0,
    DOCNO nvarchar(20) NOT NULL DEFAULT '',
    POSTDATE nvarchar(10) NOT NULL DEFAULT '',
    STATUS nvarchar(1) NOT NULL DEFAULT 'U',
    CONSTRAINT DEBPDC_idx00 PRIMARY KEY (RecID)
);

-- Customer orders and quotations.
CREATE TABLE ORDHeader (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    SalesRep nvarchar(10) NOT NULL DEFAULT '',
    Supervisor nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    DocDiscount float NOT NULL DEFAULT 0,
    TotalExcl float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    TotalCostExcl float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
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
    EODDate nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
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
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT ORDHeader_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE ORDDetails (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    Price float NOT NULL DEFAULT 0,
    OldPrice float NOT NULL DEFAULT 0,
    PriceExcl float NOT NULL DEFAULT 0,
    CostExcl float NOT NULL DEFAULT 0,
    DiscountValue float NOT NULL DEFAULT 0,
    LineTotalExcl float NOT NULL DEFAULT 0,
    TotalCostExcl float NOT NULL DEFAULT 0,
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
    DispatchQty float NOT NULL DEFAULT 0,
    DispatchBox int NOT NULL DEFAULT 0,
    TileSize nvarchar(20) NOT NULL DEFAULT '',
    Barcode nvarchar(25) NOT NULL DEFAULT '',
    FabricItem nvarchar(1) NOT NULL DEFAULT 'N',
    SizeItem nvarchar(1) NOT NULL DEFAULT 'N',
    SizeCode nvarchar(20) NOT NULL DEFAULT '',
    NexilDiscExcl float NOT NULL DEFAULT 0,
    NexilDiscIncl float NOT NULL DEFAULT 0,
    LineNotes nvarchar(max) NOT NULL DEFAULT '',
    CONSTRAINT ORDDetails_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SYSAUDITOPTIONS (
    RecID int IDENTITY(1,1) NOT NULL,
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    SortCode nvarchar(5) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    FieldName nvarchar(30) NOT NULL DEFAULT '',
    CONSTRAINT SYSAUDITOPTIONS_idx00 PRIMARY KEY (RecID)
);

-- Loyalty members (shared by every company of the database).
CREATE TABLE POSVIPMembers (
    SUITE COLUMNS NOT NULL,
    JoinDate nvarchar(10) NOT NULL DEFAULT ''
);

-- The statement mailing's log: one row per contact mailed.
CREATE TABLE SysMailLog (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    Email nvarchar(250) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT SysMailLog_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SysMailLog_idx01 ON SysMailLog (CO, Branch, ModCode, Account);

-- Transaction-SMS templates per company, branch and transaction type.
CREATE TABLE SysTxanSMS (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(10) NOT NULL DEFAULT '',
    MsgType nvarchar(1) NOT NULL DEFAULT '',
    TxtHeader nvarchar(160) NOT NULL DEFAULT '',
    TxtTrailer nvarchar(160) NOT NULL DEFAULT '',
    CONSTRAINT SysTxanSMS_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysUserSMS (
    SUITE COLUMNS NOT NULL,
    MsgType nvarchar(1) NOT NULL DEFAULT ''
);

-- One-time-PIN requests. OTP holds the PIN that the verifying program
-- compares; the message text is kept with the PIN masked.
CREATE TABLE SysTxanOTP (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(10) NOT NULL DEFAULT '',
    TxTpKey nvarchar(50) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT '0',
    OTP nvarchar(100) NOT NULL DEFAULT '',
    CellNo nvarchar(20) NOT NULL DEFAULT '',
    ReqDate nvarchar(10) NOT NULL DEFAULT '',
    ReqTime nvarchar(8) NOT NULL DEFAULT '',
    ReqUser nvarchar(10) NOT NULL DEFAULT '',
    ReqMacID nvarchar(20) NOT NULL DEFAULT '',
    UpdDate nvarchar(10) NOT NULL DEFAULT '',
    UpdTime nvarchar(8) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    SMSMessage nvarchar(320) NOT NULL DEFAULT '',
    CONSTRAINT SysTxanOTP_idx00 PRIMARY KEY (RecID)
);

-- A debtor document's transaction, and a creditor account's invoices, found
-- without reading the whole branch or company.
CREATE INDEX DEBTxan_idx03 ON DEBTxan (CO, Branch, TxTp, DocNo);

CREATE UNIQUE INDEX ORDHeader_idx01 ON ORDHeader (CO, Branch, TxTp, DocNo);

CREATE INDEX OrdDetails_idx01 ON OrdDetails (CO, Branch, TxTp, DocNo);
