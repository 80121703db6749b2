<path d="M 8 2.6 L 8 10 C 8 14 3 14 3 10 L 4.5 9" fill="none" stroke="#8a5a34" stroke-width="1.6"/><path d="M 8 2.6 L 8 10 C 8 14 3 14 3 10 L 4.5 9" fill="none" stroke="#d4a373" stroke-width="0.6"/>
