-- Company database: what the promotion, transfer and adjustment reports
-- read beside the stock documents and movements: the variant, combo and
-- VIP promotions with their lines, the inclusive costs of a document line
-- and the unit price of a movement.

IF OBJECT_ID('STKVarPromHdr') IS NULL
CREATE TABLE STKVarPromHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    VarPromNo nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKVarPromHdr_idx00 PRIMARY KEY (RecID)
);

IF OBJECT_ID('STKVarPromDet') IS NULL
CREATE TABLE STKVarPromDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    VarPromNo nvarchar(20) NOT NULL DEFAULT '',
    VariantCode nvarchar(20) NOT NULL DEFAULT '',
    FromQty float NOT NULL DEFAULT 0,
    ToQty float NOT NULL DEFAULT 0,
    Excl float NOT NULL DEFAULT 0,
    Incl float NOT NULL DEFAULT 0,
    CONSTRAINT STKVarPromDet_idx00 PRIMARY KEY (RecID)
);

IF OBJECT_ID('STKComboHdr') IS NULL
CREATE TABLE STKComboHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    ComboNo nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKComboHdr_idx00 PRIMARY KEY (RecID)
);

IF OBJECT_ID('STKComboDet') IS NULL
CREATE TABLE STKComboDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    ComboNo nvarchar(20) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    [Description] nvarchar(150) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    SellExcl float NOT NULL DEFAULT 0,
    SellIncl float NOT NULL DEFAULT 0,
    CONSTRAINT STKComboDet_idx00 PRIMARY KEY (RecID)
);

IF OBJECT_ID('POSVIPRewardHdr') IS NULL
CREATE TABLE POSVIPRewardHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    VIPRewardCode nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSVIPRewardHdr_idx00 PRIMARY KEY (RecID)
);

IF OBJECT_ID('POSVIPRewardDet') IS NULL
CREATE TABLE POSVIPRewardDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    VIPRewardCode nvarchar(20) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    FromQty float NOT NULL DEFAULT 0,
    ToQty float NOT NULL DEFAULT 0,
    Points float NOT NULL DEFAULT 0,
    CONSTRAINT POSVIPRewardDet_idx00 PRIMARY KEY (RecID)
);

-- Columns other families may define already.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKDocDet' AND COLUMN_NAME = 'LastCostIncl')
    ALTER TABLE STKDocDet ADD LastCostIncl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKDocDet' AND COLUMN_NAME = 'AvgCostIncl')
    ALTER TABLE STKDocDet ADD AvgCostIncl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKTxan' AND COLUMN_NAME = 'Price')
    ALTER TABLE STKTxan ADD Price float NOT NULL DEFAULT 0;
