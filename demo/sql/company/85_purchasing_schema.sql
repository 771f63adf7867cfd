-- Company database: purchasing and stock documents. The stock documents
-- (issues, adjustments, warehouse and inter-branch transfers and their
-- claims) with their lines, purchase orders with their lines, collection
-- cards, the lines of goods-received vouchers, supplier deal sheets and
-- spiff promotions.

CREATE TABLE STKDocHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    Reference nvarchar(30) NOT NULL DEFAULT '',
    Details nvarchar(100) NOT NULL DEFAULT '',
    FromBranch nvarchar(10) NOT NULL DEFAULT '',
    FromWH nvarchar(10) NOT NULL DEFAULT '',
    ToBranch nvarchar(10) NOT NULL DEFAULT '',
    ToWH nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT '0',
    SourceIBT nvarchar(20) NOT NULL DEFAULT '',
    BaseDoc nvarchar(20) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    DocVAT float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKDocHdr_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKDocHdr_idx01 ON STKDocHdr (CO, Branch, TxTp, DocNo);

CREATE TABLE STKDocDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    LinkQty float NOT NULL DEFAULT 0,
    Units float NOT NULL DEFAULT 1,
    LastCostExcl float NOT NULL DEFAULT 0,
    AvgCostExcl float NOT NULL DEFAULT 0,
    TotalExcl float NOT NULL DEFAULT 0,
    TotalVAT float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    RebAmnt float NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT '0',
    IBTType nvarchar(1) NOT NULL DEFAULT 'N',
    LastCostIncl float NOT NULL DEFAULT 0,
    AvgCostIncl float NOT NULL DEFAULT 0,
    CONSTRAINT STKDocDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKDocDet_idx01 ON STKDocDet (CO, Branch, TxTp, DocNo);

CREATE TABLE PURORDHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    OrderDate nvarchar(10) NOT NULL DEFAULT '',
    DeliveryDate nvarchar(10) NOT NULL DEFAULT '',
    DeliveryTime nvarchar(8) NOT NULL DEFAULT '',
    GRVNo nvarchar(20) NOT NULL DEFAULT '',
    Buyer nvarchar(10) NOT NULL DEFAULT '',
    OrdCardNo nvarchar(20) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    TotalVat float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT PURORDHdr_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX PURORDHdr_idx01 ON PURORDHdr (CO, Branch, OrderNo);

-- The collection card of an order collected by the company's own truck.
CREATE TABLE PUROCHead (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    CardNo nvarchar(20) NOT NULL DEFAULT '',
    CardDate nvarchar(10) NOT NULL DEFAULT '',
    CollectDate nvarchar(10) NOT NULL DEFAULT '',
    Driver nvarchar(50) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    CONSTRAINT PUROCHead_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX PUROCHead_idx01 ON PUROCHead (CO, Branch, OrderNo);

CREATE TABLE STKGRVDetl (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    RecvQty float NOT NULL DEFAULT 0,
    RecvTotal float NOT NULL DEFAULT 0,
    RecvTax float NOT NULL DEFAULT 0,
    LinkQty float NOT NULL DEFAULT 0,
    RecvFreeLinkQty float NOT NULL DEFAULT 0,
    -- The supplier's rebate on a received line.
    RebateCost float NOT NULL DEFAULT 0,
    -- Free stock: the free quantity ordered and the free quantity received.
    OrderFreeQty float NOT NULL DEFAULT 0,
    RecvFreeQty float NOT NULL DEFAULT 0,
    -- A line as the GRV prints read it: ordered and invoiced against
    -- received, unit price and discount, the foreign-currency figures, a
    -- returned line ("Y"), and what the receiving clerk checks.
    [LineNo] int NOT NULL DEFAULT 0,
    OrderQty float NOT NULL DEFAULT 0,
    InvQty float NOT NULL DEFAULT 0,
    InvPrice float NOT NULL DEFAULT 0,
    RecvPrice float NOT NULL DEFAULT 0,
    RecvDiscount float NOT NULL DEFAULT 0,
    RecvTotalExcl float NOT NULL DEFAULT 0,
    RecvTotalIncl float NOT NULL DEFAULT 0,
    RecvDocCharges float NOT NULL DEFAULT 0,
    RecvDocDisc float NOT NULL DEFAULT 0,
    RecvCCYPrice float NOT NULL DEFAULT 0,
    RecvCCYDiscount float NOT NULL DEFAULT 0,
    RecvCCYTax float NOT NULL DEFAULT 0,
    RecvCCYTotalExcl float NOT NULL DEFAULT 0,
    RecvCCYTotalIncl float NOT NULL DEFAULT 0,
    ReturnLine nvarchar(1) NOT NULL DEFAULT 'N',
    Barcode nvarchar(25) NOT NULL DEFAULT '',
    SuppCode nvarchar(25) NOT NULL DEFAULT '',
    ScaleType nvarchar(1) NOT NULL DEFAULT '',
    RecvWeight float NOT NULL DEFAULT 0,
    InvWeight float NOT NULL DEFAULT 0,
    RecvCases int NOT NULL DEFAULT 0,
    InvCases int NOT NULL DEFAULT 0,
    SizeItem nvarchar(1) NOT NULL DEFAULT 'N',
    -- The line's VAT (by TaxIndicator at TaxRate) and the pack it was
    -- received in.
    TaxRate float NOT NULL DEFAULT 15,
    TaxIndicator nvarchar(1) NOT NULL DEFAULT 'E',
    Units float NOT NULL DEFAULT 1,
    PackSize nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKGRVDetl_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDetl_idx01 ON STKGRVDetl (CO, Branch, GRVNo);

-- A supplier's deal sheet: special terms between two dates.
CREATE TABLE STKDEALHDR (
    RecID int IDENTITY(1,1) NOT NULL,
    Co nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    [Name] nvarchar(50) NOT NULL DEFAULT '',
    DealNo nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKDEALHDR_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKDEALHDR_idx01 ON STKDEALHDR (Co, Account, DealNo);

-- Consumer promotions; a spiff line pays the salesperson per unit sold.
CREATE TABLE STKCPRHdr (
    SUITE COLUMNS NOT NULL DEFAULT (Status 'A')
);
CREATE INDEX STKCPRHdr_idx01 ON STKCPRHdr (CO, Branch, CPRNo, FromDate);

CREATE TABLE STKCPRDet (
    SUITE COLUMNS NOT NULL DEFAULT (SpifPromo 'N')
);
CREATE INDEX STKCPRDet_idx01 ON STKCPRDet (CO, Branch, CPRNo, StockCode, LinkCode);
-- An item's promotions.
CREATE INDEX STKCPRDet_idx02 ON STKCPRDet (CO, Branch, StockCode, LinkCode, CPRNo);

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
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    PriceExcl float NOT NULL DEFAULT 0,
    PriceIncl float NOT NULL DEFAULT 0,
    TotalExcl float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    RecvQty float NOT NULL DEFAULT 0,
    BalQty float NOT NULL DEFAULT 0,
    GRVQuantity float NOT NULL DEFAULT 0,
    CONSTRAINT PURORDDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX PURORDDet_idx01 ON PURORDDet (CO, Branch, StockCode);
CREATE INDEX PURORDDet_idx02 ON PURORDDet (CO, Branch, OrderNo);

CREATE INDEX STKGRVDetl_idx02 ON STKGRVDetl (CO, Branch, StockCode, LinkCode, GRVDate);

-- The deliveries booked for a day: the supplier's truck against an order.
CREATE TABLE PURDelDiary (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    DeliveryDate nvarchar(10) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    OrderDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    ReceiveCases float NOT NULL DEFAULT 0,
    GRVNo nvarchar(20) NOT NULL DEFAULT '',
    VehicleRegNo nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT PURDelDiary_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX PURDelDiary_idx01 ON PURDelDiary (CO, Branch, DeliveryDate);

-- Head office's copy of the order cards of every branch.
CREATE TABLE GSMOCBranch (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    CardNo nvarchar(20) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    CONSTRAINT GSMOCBranch_idx00 PRIMARY KEY (RecID)
);
