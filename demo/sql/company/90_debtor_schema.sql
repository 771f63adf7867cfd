-- Company database: debtors. The debtor master with its classifications
-- (areas, regions, routes, categories, CRM managers), contacts, ledger
-- transactions with their allocation lines, the aged balances per period,
-- post-dated cheques, what the debtor reports read of the sales documents
-- and the orders, the audit options of the debtor module, loyalty members, and the
-- transaction-SMS templates with their recipients and one-time-PIN rows.

CREATE TABLE DEBMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    TradeName nvarchar(50) NOT NULL DEFAULT '',
    LegalName nvarchar(50) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    Telephone nvarchar(20) NOT NULL DEFAULT '',
    Telephone2 nvarchar(20) NOT NULL DEFAULT '',
    CellPhone nvarchar(20) NOT NULL DEFAULT '',
    Fax nvarchar(20) NOT NULL DEFAULT '',
    EMail nvarchar(100) NOT NULL DEFAULT '',
    Contact nvarchar(50) NOT NULL DEFAULT '',
    DefBranch nvarchar(10) NOT NULL DEFAULT '',
    CRMAccNo nvarchar(20) NOT NULL DEFAULT '',
    CRMCode nvarchar(10) NOT NULL DEFAULT '',
    CreditLimit float NOT NULL DEFAULT 0,
    GroupType nvarchar(10) NOT NULL DEFAULT '',
    GroupCode nvarchar(10) NOT NULL DEFAULT '',
    Grading nvarchar(5) NOT NULL DEFAULT '',
    AccountType nvarchar(2) NOT NULL DEFAULT 'BF',
    SaleType nvarchar(1) NOT NULL DEFAULT 'A',
    PreAuthInd nvarchar(1) NOT NULL DEFAULT 'N',
    TermFromValue int NOT NULL DEFAULT 30,
    TermFromType nvarchar(1) NOT NULL DEFAULT 'D',
    TermFrom nvarchar(1) NOT NULL DEFAULT 'I',
    MonthEnd nvarchar(1) NOT NULL DEFAULT 'N',
    TermDiscount float NOT NULL DEFAULT 0,
    CostPlus float NOT NULL DEFAULT 0,
    CostPlusF float NOT NULL DEFAULT 0,
    Area nvarchar(10) NOT NULL DEFAULT '',
    Region nvarchar(10) NOT NULL DEFAULT '',
    Route nvarchar(10) NOT NULL DEFAULT '',
    Category nvarchar(10) NOT NULL DEFAULT '',
    Category2 nvarchar(10) NOT NULL DEFAULT '',
    SalesRep nvarchar(10) NOT NULL DEFAULT '',
    CommsMthd nvarchar(1) NOT NULL DEFAULT 'M',
    VIP nvarchar(1) NOT NULL DEFAULT 'N',
    InHouse nvarchar(1) NOT NULL DEFAULT 'N',
    BusAddress1 nvarchar(40) NOT NULL DEFAULT '',
    BusAddress2 nvarchar(40) NOT NULL DEFAULT '',
    BusAddress3 nvarchar(40) NOT NULL DEFAULT '',
    BusAddress4 nvarchar(40) NOT NULL DEFAULT '',
    BusPostCode nvarchar(10) NOT NULL DEFAULT '',
    PostAddress1 nvarchar(40) NOT NULL DEFAULT '',
    PostAddress2 nvarchar(40) NOT NULL DEFAULT '',
    PostAddress3 nvarchar(40) NOT NULL DEFAULT '',
    PostAddress4 nvarchar(40) NOT NULL DEFAULT '',
    PostPostCode nvarchar(10) NOT NULL DEFAULT '',
    BankName nvarchar(50) NOT NULL DEFAULT '',
    BankBranch nvarchar(50) NOT NULL DEFAULT '',
    BankBranchCode nvarchar(20) NOT NULL DEFAULT '',
    BankAccNo nvarchar(20) NOT NULL DEFAULT '',
    VATNo nvarchar(20) NOT NULL DEFAULT '',
    CreateDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT DEBMaster_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX DEBMaster_idx01 ON DEBMaster (CO, Branch, Account);

CREATE TABLE DEBContacts (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    PrtySeq int NOT NULL DEFAULT 0,
    Title nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    Surname nvarchar(50) NOT NULL DEFAULT '',
    CellPhone nvarchar(20) NOT NULL DEFAULT '',
    EMail nvarchar(100) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    SMSTxans nvarchar(1) NOT NULL DEFAULT 'N',
    SMSOTP nvarchar(1) NOT NULL DEFAULT 'N',
    MailStmt nvarchar(1) NOT NULL DEFAULT 'N',
    WhatsAppStmt nvarchar(1) NOT NULL DEFAULT 'N',
    WhatsAppTxans nvarchar(1) NOT NULL DEFAULT 'N',
    CONSTRAINT DEBContacts_idx00 PRIMARY KEY (RecID)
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
    CONSTRAINT DEBTxanDetail_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DEBTxanDetail_idx01 ON DEBTxanDetail (CO, Branch, Account, SourceTxTp, SourceDocNo);
CREATE INDEX DEBTxanDetail_idx02 ON DEBTxanDetail (CO, Branch, Account, TxTp, DocNo);

CREATE TABLE DEBBalance (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    DebtorType nvarchar(1) NOT NULL DEFAULT 'D',
    Account nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    DCurr float NOT NULL DEFAULT 0,
    D030 float NOT NULL DEFAULT 0,
    D060 float NOT NULL DEFAULT 0,
    D090 float NOT NULL DEFAULT 0,
    D120 float NOT NULL DEFAULT 0,
    D150 float NOT NULL DEFAULT 0,
    D180 float NOT NULL DEFAULT 0,
    DOver float NOT NULL DEFAULT 0,
    PDC float NOT NULL DEFAULT 0,
    BCurr float NOT NULL DEFAULT 0,
    B030 float NOT NULL DEFAULT 0,
    B060 float NOT NULL DEFAULT 0,
    B090 float NOT NULL DEFAULT 0,
    B120 float NOT NULL DEFAULT 0,
    B150 float NOT NULL DEFAULT 0,
    B180 float NOT NULL DEFAULT 0,
    BOver float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT DEBBalance_idx00 PRIMARY KEY (RecID)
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

-- What the debtor reports read of the sales documents beside what the till
-- slips read: discounts, costs and profit, payment dates, and the price a
-- line was first given.
ALTER TABLE DOCHeader ADD DocDiscount float NOT NULL DEFAULT 0, TotalDiscount float NOT NULL DEFAULT 0,
    TotalCostExcl float NOT NULL DEFAULT 0, Profit float NOT NULL DEFAULT 0, TotalRebAmnt float NOT NULL DEFAULT 0,
    PaymentDate nvarchar(10) NOT NULL DEFAULT '';
ALTER TABLE DOCDetails ADD OldPrice float NOT NULL DEFAULT 0, CostExcl float NOT NULL DEFAULT 0,
    TotalCostExcl float NOT NULL DEFAULT 0, VATIndicator nvarchar(1) NOT NULL DEFAULT 'I', DrCr nvarchar(1) NOT NULL DEFAULT 'D';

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
    RecID int IDENTITY(1,1) NOT NULL,
    VIPCardNo nvarchar(20) NOT NULL DEFAULT '',
    CellNo nvarchar(20) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    EMail nvarchar(100) NOT NULL DEFAULT '',
    JoinDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSVIPMembers_idx00 PRIMARY KEY (RecID)
);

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
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(10) NOT NULL DEFAULT '',
    MsgType nvarchar(1) NOT NULL DEFAULT '',
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT SysUserSMS_idx00 PRIMARY KEY (RecID)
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
