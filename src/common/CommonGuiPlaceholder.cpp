// Replaced by the skin-kit helpers.
