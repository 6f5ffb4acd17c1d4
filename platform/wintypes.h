#pragma once
// Placeholder: filled in as the layer is written.
