// Keeps the libraries non-empty while they are being filled.
