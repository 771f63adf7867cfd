-- Stock documents of the stock program: inter-branch transfers in and out
-- and stock adjustments (a header of type STKADJ whose lines add, STKADD,
-- or deduct, STKADC), with their lines.
CREATE TABLE STKDOCHDR (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    OtherBranch nvarchar(10) NOT NULL DEFAULT '',
    Reference nvarchar(30) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKDOCHDR_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKDOCHDR_idx01 ON STKDOCHDR (CO, Branch, TxTp, DocNo);

CREATE TABLE STKDocDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    Qty float NOT NULL DEFAULT 0,
    UnitCost float NOT NULL DEFAULT 0,
    TotalExcl float NOT NULL DEFAULT 0,
    Reason nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKDocDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKDocDet_idx01 ON STKDocDet (CO, Branch, DocNo);

-- A goods-received document's own total beside the GRV total.
ALTER TABLE STKGRVHead ADD DocTotalExcl money NOT NULL DEFAULT 0;

-- What the stock audits read of the movements: the link code and its
-- quantity, the direction (D in, C out), the posting date, the costs at
-- posting; and the pack size of an item.
ALTER TABLE STKTxan ADD LinkCode nvarchar(25) NOT NULL DEFAULT '';
ALTER TABLE STKTxan ADD LinkQty float NOT NULL DEFAULT 0;
ALTER TABLE STKTxan ADD DrCr nvarchar(1) NOT NULL DEFAULT 'D';
ALTER TABLE STKTxan ADD TranDate nvarchar(10) NOT NULL DEFAULT '';
ALTER TABLE STKTxan ADD AvgCostExcl float NOT NULL DEFAULT 0;
ALTER TABLE STKTxan ADD RebateAvgExcl float NOT NULL DEFAULT 0;
ALTER TABLE STKMaster ADD PackSize nvarchar(10) NOT NULL DEFAULT '';
