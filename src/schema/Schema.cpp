// Database creation from the project's own DDL.
