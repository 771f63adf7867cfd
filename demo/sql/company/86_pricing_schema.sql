-- Company database: the price-change sheets with their lines.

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
