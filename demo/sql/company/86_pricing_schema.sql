-- Company database: what the price reports read beside the price rows:
-- the validity and margins of each selling price, the VAT code and packs of
-- each item, the price-change sheets with their lines, and the costs of
-- the promotion lines.

-- Columns other parts of the stock schema may define already.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKMaster' AND COLUMN_NAME = 'Description3')
    ALTER TABLE STKMaster ADD Description3 nvarchar(150) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKMaster' AND COLUMN_NAME = 'PackSize')
    ALTER TABLE STKMaster ADD PackSize nvarchar(10) NOT NULL DEFAULT '';
CREATE INDEX STKPrice_idx02 ON STKPrice (CO, Branch, PriceCode, StockCode, LinkCode);

-- A change of the suppliers' costs and the selling prices they lead to:
-- the sheet, and its lines with the old and new figures.
CREATE TABLE STKPRCHGHDR (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    PrChgNo nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    [Name] nvarchar(50) NOT NULL DEFAULT '',
    DateCostUpd nvarchar(10) NOT NULL DEFAULT '',
    DateSellUpd nvarchar(10) NOT NULL DEFAULT '',
    CostStatus nvarchar(1) NOT NULL DEFAULT 'A',
    SellStatus nvarchar(1) NOT NULL DEFAULT 'A',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKPRCHGHDR_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKPRCHGHDR_idx01 ON STKPRCHGHDR (CO, Branch, PrChgNo);

CREATE TABLE STKPRCHGDET (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    PrChgNo nvarchar(20) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    OldCostExcl float NOT NULL DEFAULT 0,
    NewCostExcl float NOT NULL DEFAULT 0,
    OldSellIncl float NOT NULL DEFAULT 0,
    NewSellIncl float NOT NULL DEFAULT 0,
    CONSTRAINT STKPRCHGDET_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKPRCHGDET_idx01 ON STKPRCHGDET (CO, Branch, PrChgNo);

ALTER TABLE STKCPRDet ADD LastCostExcl float NOT NULL DEFAULT 0, LastCostIncl float NOT NULL DEFAULT 0,
    AvgCostExcl float NOT NULL DEFAULT 0, AvgCostIncl float NOT NULL DEFAULT 0, OverCostExcl float NOT NULL DEFAULT 0,
    OverCostIncl float NOT NULL DEFAULT 0;
