-- Company database: what the account enquiry and maintenance tools read and
-- write beyond the ledgers of the reports: the full debtor transaction row
-- (VAT, payment, trace, stamps, notes), the allocation line as the suite
-- writes it, the BEES ordering-platform flag, the creditor transaction's remaining columns and the
-- general-ledger lines that the transactions were posted with.

ALTER TABLE DEBTxan ADD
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
    Notes nvarchar(250) NOT NULL DEFAULT '';

ALTER TABLE DEBTxanDetail ADD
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
    DTOMacID nvarchar(20) NOT NULL DEFAULT '';

ALTER TABLE DEBMaster ADD BEESInd nvarchar(1) NOT NULL DEFAULT 'N';

-- A payment's line that settles a document names it (BaseType, BaseRef).
ALTER TABLE DOCDetails ADD BaseType nvarchar(6) NOT NULL DEFAULT '', BaseRef nvarchar(20) NOT NULL DEFAULT '', Amount float NOT NULL DEFAULT 0;

ALTER TABLE CRDTxans ADD
    OrigPayDate nvarchar(10) NOT NULL DEFAULT '',
    OtherIncome nvarchar(1) NOT NULL DEFAULT 'N',
    RebateNo int NOT NULL DEFAULT 0,
    AllocNo int NOT NULL DEFAULT 0,
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '';

-- General-ledger lines; a trace (GLTrace) groups the lines of one posting,
-- which may cover several documents.
CREATE TABLE GLGAccTxans (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    GLTrace int NOT NULL DEFAULT 0,
    AP int NOT NULL DEFAULT 0,
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    GLAccNo nvarchar(20) NOT NULL DEFAULT '',
    Details nvarchar(50) NOT NULL DEFAULT '',
    Debit float NOT NULL DEFAULT 0,
    Credit float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT GLGAccTxans_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX GLGAccTxans_idx01 ON GLGAccTxans (CO, GLTrace);

-- A debtor document's transaction, and a creditor account's invoices, found
-- without reading the whole branch or company.
CREATE INDEX DEBTxan_idx03 ON DEBTxan (CO, Branch, TxTp, DocNo);
CREATE INDEX CRDTxans_idx04 ON CRDTxans (CO, Account, TxTp);
