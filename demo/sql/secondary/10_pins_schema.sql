-- The retailer's secondary database: PINs of virtual products (airtime,
-- electricity and gift vouchers) sold at the tills.
CREATE TABLE PinMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    BRANCH nvarchar(10) NOT NULL DEFAULT '',
    STOCKCODE nvarchar(20) NOT NULL DEFAULT '',
    PINNo nvarchar(40) NOT NULL DEFAULT '',
    STATUS nvarchar(1) NOT NULL DEFAULT 'A',
    CONSTRAINT PinMaster_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX PinMaster_idx01 ON PinMaster (CO, BRANCH, STOCKCODE, STATUS);
