-- The workstation's local till database starts with its control table only;
-- the program's own schema pass builds the rest at the first log-in (no row
-- here, so the stored schema version sorts below the program's).
CREATE TABLE SYSTillControl (SUITE COLUMNS);
