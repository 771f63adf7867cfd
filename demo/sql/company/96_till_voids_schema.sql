-- Company database: the slips and lines that cashiers voided at the tills
-- (VoidType a letter per line: "L" a line taken off a slip, "S" the whole
-- slip cancelled).

CREATE TABLE POSVoidsHdr (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX POSVoidsHdr_idx01 ON POSVoidsHdr (CO, Branch, TranDate, TillNo, DocNo);

CREATE TABLE POSVoidsDet (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX POSVoidsDet_idx01 ON POSVoidsDet (CO, Branch, TillNo, DocNo);
