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
    -- The line as the cash book and the journals read it: the amount
    -- positive with its side, and the VAT it carries.
    DrCr nvarchar(1) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    VATAmount float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT GLGAccTxans_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX GLGAccTxans_idx01 ON GLGAccTxans (CO, GLTrace);

