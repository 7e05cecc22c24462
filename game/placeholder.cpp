// Keeps the library non-empty while the game has no sources of its own.
