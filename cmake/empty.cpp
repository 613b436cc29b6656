// Keeps a library with no units yet buildable.
