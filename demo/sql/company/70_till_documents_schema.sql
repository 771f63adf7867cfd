-- Company database: the till documents (header, lines, tenders), what the
-- till slips read beside them (kit components, serial numbers, loyalty
-- points and levels, the slip logo) and the print audit.

CREATE TABLE DOCHeader (
    SUITE COLUMNS NOT NULL DEFAULT (VATIndicator 'Y', DrCr 'D', UnAllocated 'N', ExportDoc 'N'),
    CashupNo nvarchar(10) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX DOCHeader_idx01 ON DOCHeader (CO, Branch, TxTp, DocNo);

CREATE TABLE DOCDetails (
    SUITE COLUMNS NOT NULL DEFAULT (StockType 'N', FreeLineInd 'N', Promotion 'N', VATIndicator 'I', DrCr 'D', Units 1, FabricItem 'N', SizeItem 'N'),
    Amount float NOT NULL DEFAULT 0,
    Name nvarchar(50) NOT NULL DEFAULT '',
    Category0 nvarchar(10) NOT NULL DEFAULT ''
);
CREATE INDEX DOCDetails_idx01 ON DOCDetails (CO, Branch, TxTp, DocNo, StockCode, LinkCode);

CREATE TABLE DOCPayments (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX DOCPayments_idx01 ON DOCPayments (CO, Branch, TxTp, DocNo);

-- How a kit prints on a slip (STKMaster.KitPrint, STKKitMaster.KitPrintPrice and
-- KitPriceIncl) comes with the kit structures of the stock schema.

CREATE TABLE STKSerialMst (
    SUITE COLUMNS NOT NULL DEFAULT (Status 'A'),
    DocTxTp nvarchar(6) NOT NULL DEFAULT ''
);
CREATE INDEX STKSerialMst_idx01 ON STKSerialMst (CO, Branch, StockCode, LinkCode);

CREATE TABLE POSVIPTxan (
    SUITE COLUMNS NOT NULL DEFAULT (DrCr 'D')
);
CREATE INDEX POSVIPTxan_idx01 ON POSVIPTxan (VIPNo);

CREATE TABLE POSVIPProgress (
    RecID int IDENTITY(1,1) NOT NULL,
    SeqNo int NOT NULL DEFAULT 0,
    Code nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    Level int NOT NULL DEFAULT 0,
    MaxLevel int NOT NULL DEFAULT 0,
    CONSTRAINT POSVIPProgress_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysRepImages (
    SUITE COLUMNS NOT NULL
);
CREATE UNIQUE INDEX SysRepImages_idx01 ON SysRepImages (CO, ImageCode);

CREATE TABLE SYSPrintAudit (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    PrtTxTp nvarchar(6) NOT NULL DEFAULT '',
    PrtDocNo nvarchar(20) NOT NULL DEFAULT '',
    ModCode nvarchar(3) NOT NULL DEFAULT '',
    Comment nvarchar(250) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT SYSPrintAudit_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSPrintAudit_idx01 ON SYSPrintAudit (CO, Branch, TxTp, DocNo);

CREATE INDEX DOCDetails_idx02 ON DOCDetails (CO, SourceBranch, TranDate, TxTp);

CREATE INDEX DOCHeader_idx02 ON DOCHeader (CO, SourceBranch, TranDate, TxTp);

CREATE INDEX DOCDetails_idxMove ON DOCDetails (CO, SourceBranch, StockCode);

-- The documents of a company by day (the previous year's copies look for
-- days that hold none).
CREATE INDEX DOCHeader_idx03 ON DOCHeader (CO, TranDate);
