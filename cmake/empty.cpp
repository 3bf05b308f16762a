// Keeps a subsystem library non-empty before its first routine lands.
