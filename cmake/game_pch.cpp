// Compiled only to build the game modules' precompiled header.
