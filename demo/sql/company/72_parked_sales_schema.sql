-- Company database: the sales the tills parked, to be recalled at a till.

CREATE TABLE POSParkHeader (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX POSParkHeader_idx01 ON POSParkHeader (CO, Branch, TranDate);
