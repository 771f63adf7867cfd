-- Company database: what the movement and ranking reports read beside the
-- stock master and its movements: the daily sales statistics per item, the
-- till lines' profit and rebate, the dispatch notes as the warehouse
-- movement report joins them to their invoices, the rebate of a received
-- line, the global stock master's columns and departments, and the index
-- the movements of one item are read by.

-- Sales of each item per day (Period yyyymm, DayNo the day of the month);
-- SaleQty in the item's own units, LinkQty in base units.
IF OBJECT_ID('STKDailyStats') IS NULL
CREATE TABLE STKDailyStats (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Period int NOT NULL DEFAULT 0,
    DayNo int NOT NULL DEFAULT 0,
    SaleQty float NOT NULL DEFAULT 0,
    LinkQty float NOT NULL DEFAULT 0,
    SaleExcl float NOT NULL DEFAULT 0,
    SaleCostEx float NOT NULL DEFAULT 0,
    RebateExcl float NOT NULL DEFAULT 0,
    CONSTRAINT STKDailyStats_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKDailyStats_idxMove ON STKDailyStats (CO, StockCode, LinkCode, Period);

IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'Profit')
    ALTER TABLE DOCDetails ADD Profit float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'RebAvgAmnt')
    ALTER TABLE DOCDetails ADD RebAvgAmnt float NOT NULL DEFAULT 0;
CREATE INDEX DOCDetails_idxMove ON DOCDetails (CO, SourceBranch, StockCode);

-- A dispatch note names its invoice (TxTp, DocNo) and the invoice lines it
-- dispatches (SourceTxTp, SourceDocNo); its lines carry the quantity in the
-- line's own units and the units per pack.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispHdr' AND COLUMN_NAME = 'DocNo')
    ALTER TABLE DEBDispHdr ADD DocNo nvarchar(15) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispHdr' AND COLUMN_NAME = 'DispDate')
    ALTER TABLE DEBDispHdr ADD DispDate nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispHdr' AND COLUMN_NAME = 'SourceTxTp')
    ALTER TABLE DEBDispHdr ADD SourceTxTp nvarchar(6) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispHdr' AND COLUMN_NAME = 'SourceDocNo')
    ALTER TABLE DEBDispHdr ADD SourceDocNo nvarchar(15) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispDet' AND COLUMN_NAME = 'TxTp')
    ALTER TABLE DEBDispDet ADD TxTp nvarchar(6) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispDet' AND COLUMN_NAME = 'DocNo')
    ALTER TABLE DEBDispDet ADD DocNo nvarchar(15) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispDet' AND COLUMN_NAME = 'Quantity')
    ALTER TABLE DEBDispDet ADD Quantity float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEBDispDet' AND COLUMN_NAME = 'Units')
    ALTER TABLE DEBDispDet ADD Units float NOT NULL DEFAULT 1;

-- The supplier's rebate on a received line.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKGRVDetl' AND COLUMN_NAME = 'RebateCost')
    ALTER TABLE STKGRVDetl ADD RebateCost float NOT NULL DEFAULT 0;

-- The global stock master as the all-branch reports read it.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'LinkCode')
    ALTER TABLE GSMMaster ADD LinkCode nvarchar(25) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'StockType')
    ALTER TABLE GSMMaster ADD StockType nvarchar(1) NOT NULL DEFAULT 'N';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'DeptCode')
    ALTER TABLE GSMMaster ADD DeptCode nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'Units')
    ALTER TABLE GSMMaster ADD Units float NOT NULL DEFAULT 1;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'Food')
    ALTER TABLE GSMMaster ADD Food nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'SuppCode')
    ALTER TABLE GSMMaster ADD SuppCode nvarchar(25) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'Barcode')
    ALTER TABLE GSMMaster ADD Barcode nvarchar(25) NOT NULL DEFAULT '';
IF OBJECT_ID('GSMDept') IS NULL
CREATE TABLE GSMDept (
    RecID int IDENTITY(1,1) NOT NULL,
    DeptCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT GSMDept_idx00 PRIMARY KEY (RecID)
);

CREATE INDEX STKTxan_idxMove ON STKTxan (CO, Branch, StockCode, TranDate);
