-- Company database: the stock master with its prices, pictures and
-- category levels, the stock transactions with the balances they give (now
-- and at the end of each closed period), open purchase orders, and the
-- creditor master the stock and creditor reports read.

CREATE TABLE STKCategory0 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category0 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCategory0_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY1 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    FOODLINK nvarchar(10) NOT NULL DEFAULT '',
    Category1 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY1_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY2 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category1 nvarchar(10) NOT NULL DEFAULT '',
    Category2 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY2_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY3 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category2 nvarchar(10) NOT NULL DEFAULT '',
    Category3 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY3_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY4 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category3 nvarchar(10) NOT NULL DEFAULT '',
    Category4 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY4_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE StkSubDept (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    DeptCode nvarchar(10) NOT NULL DEFAULT '',
    SubDept nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT StkSubDept_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE StkVariant (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    VariantCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT StkVariant_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE StkProperty (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    PropNo nvarchar(2) NOT NULL DEFAULT '',
    PropCode nvarchar(10) NOT NULL DEFAULT '',
    PropDescription nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT StkProperty_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKBinLoc (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    BinLoc nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT STKBinLoc_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE STKMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    StockType nvarchar(1) NOT NULL DEFAULT 'N',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    DeptCode nvarchar(10) NOT NULL DEFAULT '',
    SubDept nvarchar(10) NOT NULL DEFAULT '',
    Supplier nvarchar(10) NOT NULL DEFAULT '',
    SuppCode nvarchar(25) NOT NULL DEFAULT '',
    Food nvarchar(10) NOT NULL DEFAULT '',
    Category1 nvarchar(10) NOT NULL DEFAULT '',
    Category2 nvarchar(10) NOT NULL DEFAULT '',
    Category3 nvarchar(10) NOT NULL DEFAULT '',
    Category4 nvarchar(10) NOT NULL DEFAULT '',
    Variant nvarchar(10) NOT NULL DEFAULT '',
    Binlocation nvarchar(20) NOT NULL DEFAULT '',
    DefaultWH nvarchar(10) NOT NULL DEFAULT '',
    DispatchWH nvarchar(10) NOT NULL DEFAULT '',
    Barcode nvarchar(25) NOT NULL DEFAULT '',
    Units float NOT NULL DEFAULT 1,
    PackCase float NOT NULL DEFAULT 1,
    CasePall float NOT NULL DEFAULT 0,
    Weight float NOT NULL DEFAULT 0,
    ItemLength float NOT NULL DEFAULT 0,
    ItemBreadth float NOT NULL DEFAULT 0,
    ItemHeight float NOT NULL DEFAULT 0,
    BuyCostExcl float NOT NULL DEFAULT 0,
    BuyCostIncl float NOT NULL DEFAULT 0,
    LastCostExcl float NOT NULL DEFAULT 0,
    LastCostIncl float NOT NULL DEFAULT 0,
    AvgCostExcl float NOT NULL DEFAULT 0,
    AvgCostIncl float NOT NULL DEFAULT 0,
    RebateLastExcl float NOT NULL DEFAULT 0,
    RebateAvgExcl float NOT NULL DEFAULT 0,
    MinQty float NOT NULL DEFAULT 0,
    MaxQty float NOT NULL DEFAULT 0,
    KVI nvarchar(1) NOT NULL DEFAULT 'N',
    TDSS nvarchar(1) NOT NULL DEFAULT 'N',
    Express nvarchar(1) NOT NULL DEFAULT 'N',
    ScaleItem nvarchar(1) NOT NULL DEFAULT 'N',
    SaleItem nvarchar(1) NOT NULL DEFAULT 'Y',
    PurchaseItem nvarchar(1) NOT NULL DEFAULT 'Y',
    TileItem nvarchar(1) NOT NULL DEFAULT 'N',
    VirtualCard nvarchar(1) NOT NULL DEFAULT 'N',
    BeverageItem nvarchar(1) NOT NULL DEFAULT 'N',
    BOMItem nvarchar(1) NOT NULL DEFAULT 'N',
    OnlineRange nvarchar(1) NOT NULL DEFAULT 'N',
    SerialTrack nvarchar(1) NOT NULL DEFAULT 'N',
    Property01 nvarchar(10) NOT NULL DEFAULT '',
    Property02 nvarchar(10) NOT NULL DEFAULT '',
    Property03 nvarchar(10) NOT NULL DEFAULT '',
    Property04 nvarchar(10) NOT NULL DEFAULT '',
    Property05 nvarchar(10) NOT NULL DEFAULT '',
    Property06 nvarchar(10) NOT NULL DEFAULT '',
    Property07 nvarchar(10) NOT NULL DEFAULT '',
    Property08 nvarchar(10) NOT NULL DEFAULT '',
    Property09 nvarchar(10) NOT NULL DEFAULT '',
    Property10 nvarchar(10) NOT NULL DEFAULT '',
    LastCountedDate nvarchar(10) NOT NULL DEFAULT '',
    CreateDate nvarchar(10) NOT NULL DEFAULT '',
    CreateTime nvarchar(8) NOT NULL DEFAULT '',
    CreateUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKMaster_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKMaster_idx01 ON STKMaster (CO, Branch, StockCode, LinkCode);
CREATE INDEX STKMaster_idx02 ON STKMaster (CO, Supplier);

CREATE TABLE STKPrice (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    PriceCode nvarchar(10) NOT NULL DEFAULT '',
    Excl float NOT NULL DEFAULT 0,
    Incl float NOT NULL DEFAULT 0,
    CONSTRAINT STKPrice_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKPrice_idx01 ON STKPrice (CO, StockCode, LinkCode);

CREATE TABLE STKMstImages (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    Imagedata varbinary(max) NULL,
    CONSTRAINT STKMstImages_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKMstImages_idx01 ON STKMstImages (CO, StockCode);

-- One row per movement; Qty is signed (receipts in, sales and issues out).
CREATE TABLE STKTxan (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    TxDate nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    Qty float NOT NULL DEFAULT 0,
    UnitCost float NOT NULL DEFAULT 0,
    CONSTRAINT STKTxan_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKTxan_idx01 ON STKTxan (CO, Branch, StockCode, WH, AP);

CREATE TABLE STKBalance (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    Onhand float NOT NULL DEFAULT 0,
    SalesOrder float NOT NULL DEFAULT 0,
    Dispatch float NOT NULL DEFAULT 0,
    Laybye float NOT NULL DEFAULT 0,
    CONSTRAINT STKBalance_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKBalance_idx01 ON STKBalance (CO, Branch, StockCode, WH);

CREATE TABLE STKBalHist (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    Onhand float NOT NULL DEFAULT 0,
    SalesOrder float NOT NULL DEFAULT 0,
    Dispatch float NOT NULL DEFAULT 0,
    Laybye float NOT NULL DEFAULT 0,
    CONSTRAINT STKBalHist_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKBalHist_idx01 ON STKBalHist (CO, Branch, StockCode, WH, AP);

-- The global stock master shared by the group's companies.
CREATE TABLE GSMMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    Supplier nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    CONSTRAINT GSMMaster_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE PURORDDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    OrderQty float NOT NULL DEFAULT 0,
    ReceivedQty float NOT NULL DEFAULT 0,
    LineStatus nvarchar(1) NOT NULL DEFAULT 'O',
    CONSTRAINT PURORDDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX PURORDDet_idx01 ON PURORDDet (CO, Branch, StockCode);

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
    CONSTRAINT CRDBranchInfo_idx00 PRIMARY KEY (RecID)
);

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
    CONSTRAINT CRDBalances_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE CRDRebateMst (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    RebateNo nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    CONSTRAINT CRDRebateMst_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE CRDRebateDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    RebateNo nvarchar(10) NOT NULL DEFAULT '',
    RebatePerc float NOT NULL DEFAULT 0,
    ClaimFreq nvarchar(1) NOT NULL DEFAULT '',
    ClaimMethod nvarchar(1) NOT NULL DEFAULT '',
    RebateType nvarchar(1) NOT NULL DEFAULT '',
    Department nvarchar(10) NOT NULL DEFAULT '',
    Product nvarchar(25) NOT NULL DEFAULT '',
    CONSTRAINT CRDRebateDet_idx00 PRIMARY KEY (RecID)
);
