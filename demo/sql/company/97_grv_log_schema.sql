-- Company database: the GRV log, the processing steps of each goods-received
-- voucher and supplier return (received, recon sheet printed, reconciled,
-- authorised, posted), each step's date blank while it is open.

CREATE TABLE STKGLog (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    -- "G" a goods-received voucher, "R" a supplier return.
    GRVType nvarchar(1) NOT NULL DEFAULT 'G',
    RECVDate nvarchar(10) NOT NULL DEFAULT '',
    PrintDate nvarchar(10) NOT NULL DEFAULT '',
    ReconDate nvarchar(10) NOT NULL DEFAULT '',
    AuthDate nvarchar(10) NOT NULL DEFAULT '',
    PostDate nvarchar(10) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKGLog_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGLog_idx01 ON STKGLog (CO, Branch, GRVDate);
