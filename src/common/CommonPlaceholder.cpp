// Replaced by the shared helpers.
