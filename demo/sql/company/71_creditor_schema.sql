-- Company database: creditors. The creditor master with its branch terms
-- and rebate agreements, the ledger (invoices, debit notes, payments,
-- discounts, claims, rebates, journals) with the allocation rows that
-- settle them against each other, the aged balances, the goods-received
-- vouchers behind invoices and debit notes, and the diary kept against the
-- accounts.

-- One row per creditor transaction. Amount is positive; DrCr says its side
-- ("C" what the company owes, "D" what settles it). PaidAmount is what the
-- allocation rows settle of it and Balance what stays open.
CREATE TABLE CRDTxans (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    SubAccount nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    TxNo int NOT NULL DEFAULT 0,
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    BaseDocNo nvarchar(20) NOT NULL DEFAULT '',
    BaseDocType nvarchar(6) NOT NULL DEFAULT '',
    BaseDocDate nvarchar(10) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    Reference nvarchar(30) NOT NULL DEFAULT '',
    Details nvarchar(50) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'C',
    Amount money NOT NULL DEFAULT 0,
    VATAmount money NOT NULL DEFAULT 0,
    VATCode nvarchar(2) NOT NULL DEFAULT '',
    Discount money NOT NULL DEFAULT 0,
    PaidAmount money NOT NULL DEFAULT 0,
    Balance money NOT NULL DEFAULT 0,
    PaymentDue nvarchar(10) NOT NULL DEFAULT '',
    PaymentMethod nvarchar(10) NOT NULL DEFAULT '',
    RebateCode nvarchar(10) NOT NULL DEFAULT '',
    ClaimCode nvarchar(10) NOT NULL DEFAULT '',
    ReconNo int NOT NULL DEFAULT 0,
    GLTrace int NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    OrigPayDate nvarchar(10) NOT NULL DEFAULT '',
    OtherIncome nvarchar(1) NOT NULL DEFAULT 'N',
    RebateNo int NOT NULL DEFAULT 0,
    AllocNo int NOT NULL DEFAULT 0,
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    -- The transaction's open balance aged at the last age run (credit
    -- positive), in the bucket of its age.
    DCurr float NOT NULL DEFAULT 0,
    D030 float NOT NULL DEFAULT 0,
    D060 float NOT NULL DEFAULT 0,
    D090 float NOT NULL DEFAULT 0,
    D120 float NOT NULL DEFAULT 0,
    D150 float NOT NULL DEFAULT 0,
    D180 float NOT NULL DEFAULT 0,
    DOver float NOT NULL DEFAULT 0,
    CONSTRAINT CRDTxans_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDTxans_idx01 ON CRDTxans (CO, Branch, Account, TxTp, DocNo);
CREATE INDEX CRDTxans_idx02 ON CRDTxans (CO, TranDate);
CREATE INDEX CRDTxans_idx03 ON CRDTxans (CO, Branch, DocNo, TxTp);

-- An allocation settles an amount of one transaction (TxTp, DocNo, TxNo)
-- against another (the source); each is stored twice, once from each side.
CREATE TABLE CRDTxanDetails (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    SubAccount nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    SourceTxTp nvarchar(6) NOT NULL DEFAULT '',
    SourceDocNo nvarchar(20) NOT NULL DEFAULT '',
    SourceTxNo int NOT NULL DEFAULT 0,
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    TxNo int NOT NULL DEFAULT 0,
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    Reference nvarchar(30) NOT NULL DEFAULT '',
    Details nvarchar(50) NOT NULL DEFAULT '',
    Amount money NOT NULL DEFAULT 0,
    VATAmount money NOT NULL DEFAULT 0,
    Discount money NOT NULL DEFAULT 0,
    DiscVATAmount money NOT NULL DEFAULT 0,
    DrCr nvarchar(1) NOT NULL DEFAULT '',
    PayType nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT '',
    GLTrace int NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    SuppDocNo nvarchar(20) NOT NULL DEFAULT '',
    DocDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT CRDTxanDetails_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDTxanDetails_idx01 ON CRDTxanDetails (CO, Branch, Account, SourceTxTp, SourceDocNo, SourceTxNo);

-- Goods-received vouchers ("STKGRV") and supplier returns ("STKRTD"): DocNo
-- is the supplier's document number, DocReference its delivery reference.
CREATE TABLE STKGRVHead (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    GRVStatus nvarchar(1) NOT NULL DEFAULT 'C',
    Account nvarchar(10) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    DocReference nvarchar(30) NOT NULL DEFAULT '',
    OrderNo int NOT NULL DEFAULT 0,
    GRVDiscount money NOT NULL DEFAULT 0,
    GRVTax money NOT NULL DEFAULT 0,
    GRVTotalExcl money NOT NULL DEFAULT 0,
    GRVTotalIncl money NOT NULL DEFAULT 0,
    DocTotalIncl money NOT NULL DEFAULT 0,
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DocTotalExcl float NOT NULL DEFAULT 0,
    DocTax float NOT NULL DEFAULT 0,
    -- The supplier's document, the VAT basis of the prices ("I" inclusive,
    -- "E" exclusive), a foreign currency and its rate, the authorisation.
    DocDate nvarchar(10) NOT NULL DEFAULT '',
    DocType nvarchar(1) NOT NULL DEFAULT 'I',
    TaxIndicator nvarchar(1) NOT NULL DEFAULT 'E',
    CCYCode nvarchar(5) NOT NULL DEFAULT '',
    CCYRate float NOT NULL DEFAULT 0,
    AuthDate nvarchar(10) NOT NULL DEFAULT '',
    AuthUser nvarchar(10) NOT NULL DEFAULT '',
    DueDate nvarchar(10) NOT NULL DEFAULT '',
    -- The number of lines of the document.
    DetailLines int NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVHead_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKGRVHead_idx01 ON STKGRVHead (CO, Branch, TxTp, GRVNo);
CREATE INDEX STKGRVHead_idx02 ON STKGRVHead (CO, Branch, Account, DocNo);
CREATE INDEX STKGRVHead_idx03 ON STKGRVHead (CO, Branch, GRVNo);

-- The rebates a voucher's lines earn, by rebate code: claimed on the
-- invoice ("I") or claimed back from the supplier afterwards ("C").
CREATE TABLE STKGRVDREB (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    RebateCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    RebatePerc float NOT NULL DEFAULT 0,
    RebateTotal money NOT NULL DEFAULT 0,
    ClaimMethod nvarchar(1) NOT NULL DEFAULT 'I',
    ClaimFreq nvarchar(1) NOT NULL DEFAULT 'M',
    -- The voucher's type and the VAT on the rebate.
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    RebateVAT money NOT NULL DEFAULT 0,
    -- The voucher's line, and the rebate per unit received on it.
    [LineNo] int NOT NULL DEFAULT 0,
    Rebate float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDREB_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDREB_idx01 ON STKGRVDREB (CO, Branch, GRVNo);

-- Claims raised against suppliers, each on the goods-received voucher it
-- concerns; a posted claim is a "CRDCLM" transaction of the same number.
CREATE TABLE CRDClaimHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    ClaimNo nvarchar(20) NOT NULL DEFAULT '',
    ClaimDate nvarchar(10) NOT NULL DEFAULT '',
    ClaimDueDate nvarchar(10) NOT NULL DEFAULT '',
    ClaimCode nvarchar(10) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    SuppDocNo nvarchar(20) NOT NULL DEFAULT '',
    Reference nvarchar(30) NOT NULL DEFAULT '',
    TotalExcl money NOT NULL DEFAULT 0,
    TotalIncl money NOT NULL DEFAULT 0,
    VATAmount money NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    PostDate nvarchar(10) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT CRDClaimHdr_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDClaimHdr_idx01 ON CRDClaimHdr (CO, Account, GRVNo);

-- Follow-ups kept against creditor accounts: open while CompletedDate is
-- empty.
CREATE TABLE CRDDiary (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    DiaryDate nvarchar(10) NOT NULL DEFAULT '',
    DiaryTime nvarchar(8) NOT NULL DEFAULT '',
    DueDate nvarchar(10) NOT NULL DEFAULT '',
    CompletedDate nvarchar(10) NOT NULL DEFAULT '',
    Contact nvarchar(50) NOT NULL DEFAULT '',
    Subject nvarchar(100) NOT NULL DEFAULT '',
    Notes nvarchar(500) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT CRDDiary_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDDiary_idx01 ON CRDDiary (CO, Branch, Account);

CREATE TABLE CRDMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    Telephone nvarchar(40) NOT NULL DEFAULT '',
    Fax nvarchar(40) NOT NULL DEFAULT '',
    Contact nvarchar(50) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    CorvanAccNo nvarchar(20) NOT NULL DEFAULT '',
    GRVVATInd nvarchar(1) NOT NULL DEFAULT 'Y',
    Trade nvarchar(1) NOT NULL DEFAULT 'Y',
    VATNumber nvarchar(20) NOT NULL DEFAULT '',
    GRVProcess nvarchar(1) NOT NULL DEFAULT 'N',
    CrossOrder nvarchar(1) NOT NULL DEFAULT 'N',
    OrderMandatory nvarchar(1) NOT NULL DEFAULT 'N',
    DCSupplier nvarchar(1) NOT NULL DEFAULT 'N',
    Consolidate nvarchar(1) NOT NULL DEFAULT 'N',
    Transporter nvarchar(1) NOT NULL DEFAULT 'N',
    Buyer nvarchar(10) NOT NULL DEFAULT '',
    StockTakeDate nvarchar(10) NOT NULL DEFAULT '',
    GroupCode nvarchar(10) NOT NULL DEFAULT '',
    Category nvarchar(10) NOT NULL DEFAULT '',
    SuppAcc nvarchar(20) NOT NULL DEFAULT '',
    Address1 nvarchar(50) NOT NULL DEFAULT '',
    Address2 nvarchar(50) NOT NULL DEFAULT '',
    Address3 nvarchar(50) NOT NULL DEFAULT '',
    PostCode nvarchar(10) NOT NULL DEFAULT '',
    EMail nvarchar(80) NOT NULL DEFAULT '',
    TermFrom nvarchar(1) NOT NULL DEFAULT 'S',
    TermFromValue int NOT NULL DEFAULT 30,
    TermFromType nvarchar(1) NOT NULL DEFAULT 'D',
    ExTerm01 int NOT NULL DEFAULT 0,
    ExTerm02 int NOT NULL DEFAULT 0,
    ExTerm03 int NOT NULL DEFAULT 0,
    ExTerm04 int NOT NULL DEFAULT 0,
    ExTerm05 int NOT NULL DEFAULT 0,
    ExTerm06 int NOT NULL DEFAULT 0,
    ExTerm07 int NOT NULL DEFAULT 0,
    ExTerm08 int NOT NULL DEFAULT 0,
    ExTerm09 int NOT NULL DEFAULT 0,
    ExTerm10 int NOT NULL DEFAULT 0,
    ExTerm11 int NOT NULL DEFAULT 0,
    ExTerm12 int NOT NULL DEFAULT 0,
    Discount float NOT NULL DEFAULT 0,
    SwellPerc float NOT NULL DEFAULT 0,
    CreditLimit money NOT NULL DEFAULT 0,
    AccountType nvarchar(2) NOT NULL DEFAULT 'OI',
    GLNo nvarchar(10) NOT NULL DEFAULT '',
    -- How the creditor is paid (a method of SysCrdPayMthd) and the bank
    -- account payments go to (NULL: none on file).
    PayMthd nvarchar(30) NOT NULL DEFAULT '',
    BankAccNo nvarchar(20) NULL,
    BankBranchCode nvarchar(10) NULL,
    -- Why the account is on hold ("GC": goods on consignment).
    Reason nvarchar(10) NOT NULL DEFAULT '',
    -- The head-office account of a branch supplier.
    MainAccount nvarchar(10) NOT NULL DEFAULT '',
    -- The business address the GRV prints carry.
    BusAddress1 nvarchar(50) NOT NULL DEFAULT '',
    BusAddress2 nvarchar(50) NOT NULL DEFAULT '',
    BusAddress3 nvarchar(50) NOT NULL DEFAULT '',
    BusAddress4 nvarchar(50) NOT NULL DEFAULT '',
    BusPostCode nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT CRDMaster_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX CRDMaster_idx01 ON CRDMaster (CO, Branch, Account);

CREATE TABLE CRDBranchInfo (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    CountDay nvarchar(10) NOT NULL DEFAULT '',
    AvgStkBulk float NOT NULL DEFAULT 0,
    AvgStkReplenish float NOT NULL DEFAULT 0,
    -- The buyer who looks after the account at the branch.
    Buyer nvarchar(10) NOT NULL DEFAULT '',
    -- One character per day of the month: 'Y' an order (a delivery) day.
    OrderCalender nvarchar(31) NOT NULL DEFAULT '',
    DeliveryCalender nvarchar(31) NOT NULL DEFAULT '',
    LeadTime int NOT NULL DEFAULT 0,
    CONSTRAINT CRDBranchInfo_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDBranchInfo_idx01 ON CRDBranchInfo (CO, Account, Branch);

CREATE TABLE CRDBalances (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    DCurr float NULL,
    D030 float NULL,
    D060 float NULL,
    D090 float NULL,
    D120 float NULL,
    D150 float NULL,
    D180 float NULL,
    DOver float NULL,
    BCurr float NULL,
    B030 float NULL,
    B060 float NULL,
    B090 float NULL,
    B120 float NULL,
    B150 float NULL,
    B180 float NULL,
    BOver float NULL,
    PDC float NOT NULL DEFAULT 0,
    DeliveryBalance float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT CRDBalances_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDBalances_idx01 ON CRDBalances (CO, Account, Branch, AP);

-- A supplier's rebate agreements: active ("A") or closed ("C"), valid from
-- one date to another; their lines earn each rebate code's percentage.
CREATE TABLE CRDRebateMst (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    RebateNo nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    CONSTRAINT CRDRebateMst_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE CRDRebateDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    RebateNo nvarchar(10) NOT NULL DEFAULT '',
    SeqNo int NOT NULL DEFAULT 0,
    RebateCode nvarchar(10) NOT NULL DEFAULT '',
    RebatePerc float NOT NULL DEFAULT 0,
    ClaimFreq nvarchar(1) NOT NULL DEFAULT '',
    ClaimMethod nvarchar(1) NOT NULL DEFAULT '',
    RebateType nvarchar(1) NOT NULL DEFAULT '',
    Department nvarchar(10) NOT NULL DEFAULT '',
    Product nvarchar(25) NOT NULL DEFAULT '',
    CONSTRAINT CRDRebateDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDRebateDet_idx01 ON CRDRebateDet (CO, Account, RebateNo);

-- The branches an agreement line is limited to (none: every branch).
CREATE TABLE CRDREBATEBRCH (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    RebateNo nvarchar(10) NOT NULL DEFAULT '',
    SeqNo int NOT NULL DEFAULT 0,
    Branch nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT CRDREBATEBRCH_idx00 PRIMARY KEY (RecID)
);

-- The stock reports find an item's creditor by company and account alone.
CREATE INDEX CRDMaster_idx02 ON CRDMaster (CO, Account);

CREATE INDEX CRDTxans_idx04 ON CRDTxans (CO, Account, TxTp);

-- The stock lines of a supplier claim (CRDCLM) or its reversal (CRDCLR).
CREATE TABLE CRDCLAIMDETL (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    ClaimNo nvarchar(20) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    LinkQty float NOT NULL DEFAULT 0,
    Units float NOT NULL DEFAULT 1,
    TotalExcl float NOT NULL DEFAULT 0,
    CONSTRAINT CRDCLAIMDETL_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDCLAIMDETL_idx01 ON CRDCLAIMDETL (CO, Branch, ClaimNo);

-- Electronic payment batches: the pay date of the payments a batch made.
CREATE TABLE CRDEPayBatch (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    BatchNo int NOT NULL DEFAULT 0,
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    PayDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT CRDEPayBatch_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX CRDEPayBatch_idx01 ON CRDEPayBatch (CO, BatchNo);
