-- Company database: the general-ledger lines that the debtor and creditor
-- transactions were posted with.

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
    GLSubAccNo int NOT NULL DEFAULT 0,
    Amount float NOT NULL DEFAULT 0,
    DrCr nvarchar(1) NOT NULL DEFAULT '',
    Remarks nvarchar(50) NOT NULL DEFAULT '',
    Account nvarchar(20) NOT NULL DEFAULT '',
    Ref1 nvarchar(50) NOT NULL DEFAULT '',
    Ref2 nvarchar(50) NOT NULL DEFAULT '',
    Ref3 nvarchar(50) NOT NULL DEFAULT '',
    VATCode nvarchar(10) NOT NULL DEFAULT '',
    VATAmount float NOT NULL DEFAULT 0,
    DocTxTp nvarchar(6) NOT NULL DEFAULT '',
    CostCenter nvarchar(10) NOT NULL DEFAULT '',
    Reversal nvarchar(1) NOT NULL DEFAULT 'N',
    Recon nvarchar(1) NOT NULL DEFAULT 'N',
    ReconDate nvarchar(10) NOT NULL DEFAULT '',
    PostingDate nvarchar(10) NOT NULL DEFAULT '',
    ReconNo int NOT NULL DEFAULT 0,
    CONSTRAINT GLGAccTxans_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX GLGAccTxans_idx01 ON GLGAccTxans (CO, GLTrace);


-- The general-ledger chart: a control account ("Y") is posted only through
-- its sub-ledger.
CREATE TABLE GLGAccMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    GLAccNo nvarchar(20) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    AllowJnls nvarchar(1) NOT NULL DEFAULT 'Y',
    ControlAcc nvarchar(1) NOT NULL DEFAULT 'N',
    GroupDescription nvarchar(50) NOT NULL DEFAULT '',
    GLCategory nvarchar(10) NOT NULL DEFAULT '',
    AllowVAT nvarchar(1) NOT NULL DEFAULT 'N',
    VATCode nvarchar(10) NOT NULL DEFAULT '',
    AccType nvarchar(1) NOT NULL DEFAULT '',
    CONSTRAINT GLGAccMaster_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX GLGAccMaster_idx01 ON GLGAccMaster (CO, GLAccNo);

